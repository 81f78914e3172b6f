/*
 * Saves a set of built tiles in one file named by a hash of their input, so that the same input
 * can load its tiles instead of building them. TileInputKey makes the key, and ReadTileCache and
 * WriteTileCache use it for both the file name and the header. After magic, format, key and tile
 * count come the polygon count, size and data of each tile, then a checksum of everything before
 * it. Reader and writer must change together.
 */
#include "engine/nav/nav_cache.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <fmt/format.h>

namespace engine::nav {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'B', 'N', 'A', 'V', 'T', 'I', 'L', 'E'};
// Part of both the key and the header. Raise it when the layout changes, and also when BuildTile's
// own constants do, since those are not hashed and old tiles would still match.
constexpr uint32_t kFormat = 1;
constexpr size_t kKeep = 4;  // files kept in the folder, the most recent first
constexpr uint32_t kMaxTileBytes = 64u << 20;

// The state carries over between calls, so their order is part of the result. Values go in as raw
// bytes, so a type with padding would not hash reliably.
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
  template <class T>
  void Vector(const std::vector<T>& v) {
    // The length goes first to keep neighbouring vectors apart: {1, 2}, {3} and {1}, {2, 3} give
    // different input.
    Value(v.size());
    if (!v.empty()) Bytes(v.data(), v.size() * sizeof(T));
  }
};

template <class T>
void Put(std::string& out, const T& v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Reads sequentially from a byte buffer; any read past its end fails the whole read.
struct Reader {
  const std::string& bytes;
  size_t at = 0;
  bool ok = true;
  template <class T>
  T Get() {
    T v{};
    if (!ok || bytes.size() - at < sizeof v) {
      ok = false;
      return v;
    }
    std::memcpy(&v, bytes.data() + at, sizeof v);
    at += sizeof v;
    return v;
  }
};

uint64_t Checksum(const std::string& bytes, size_t n) {
  Fnv f;
  f.Bytes(bytes.data(), n);
  return f.h;
}

}  // namespace

// The triangle and carve bounds are left out because they follow from the vertices that are
// hashed.
uint64_t TileInputKey(const InputGeometry& geom, const std::vector<CarveVolume>& carves,
                      const TileParams& params, int tiles_x, int tiles_y) {
  Fnv f;
  f.Value(kFormat);
  f.Value(static_cast<int>(DT_NAVMESH_VERSION));
  f.Vector(geom.verts);
  f.Vector(geom.tris);
  f.Vector(geom.areas);
  f.Bytes(geom.bmin, sizeof geom.bmin);
  f.Bytes(geom.bmax, sizeof geom.bmax);
  auto volumes = [&](const std::vector<CarveVolume>& v) {
    f.Value(v.size());
    for (const CarveVolume& c : v) {
      f.Vector(c.verts);
      f.Value(c.hmin);
      f.Value(c.hmax);
    }
  };
  volumes(geom.solids);
  volumes(carves);
  const NavMeshBuildSettings& s = params.settings;  // the thread count changes no tile
  for (float v :
       {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize, s.cellHeight,
        params.tileWorld, params.origin[0], params.origin[1], params.origin[2]})
    f.Value(v);
  for (int v : {s.tileSize, tiles_x, tiles_y}) f.Value(v);
  return f.h;
}

std::string TileCachePath(const std::string& dir, uint64_t key) {
  return (fs::path(dir) / fmt::format("navtiles-{:016x}.bin", key)).string();
}

// A missing file returns false and leaves problem alone; a damaged one also sets problem and
// leaves out empty. On success the caller owns the tiles' data, to be released with dtFree.
bool ReadTileCache(const std::string& dir, uint64_t key, int count, std::vector<TileData>& out,
                   std::string& problem) {
  out.clear();
  const std::string path = TileCachePath(dir, key);
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto damaged = [&](const char* what) {
    for (TileData& t : out) dtFree(t.data);
    out.clear();
    problem = fmt::format("{}: {}", path, what);
    return false;
  };
  if (bytes.size() < sizeof kMagic + sizeof(uint64_t) ||
      std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return damaged("not a tile cache");
  const size_t body = bytes.size() - sizeof(uint64_t);
  uint64_t stored = 0;
  std::memcpy(&stored, bytes.data() + body, sizeof stored);
  if (stored != Checksum(bytes, body)) return damaged("checksum does not match");
  Reader r{bytes, sizeof kMagic};
  if (r.Get<uint32_t>() != kFormat) return damaged("another format");
  if (r.Get<uint64_t>() != key) return damaged("made from other input");
  if (r.Get<int32_t>() != count) return damaged("another tile count");
  out.resize(static_cast<size_t>(count));
  for (TileData& t : out) {
    t.polygons = r.Get<int32_t>();
    const uint32_t size = r.Get<uint32_t>();
    // The order matters: a read may have run into the checksum, and testing r.at > body first
    // keeps body - r.at from wrapping.
    if (!r.ok || r.at > body || size > kMaxTileBytes || size > body - r.at)
      return damaged("truncated");
    if (size == 0) continue;
    t.data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!t.data) return damaged("out of memory");
    std::memcpy(t.data, bytes.data() + r.at, size);
    t.size = static_cast<int>(size);
    r.at += size;
  }
  // Bytes left over before the checksum count as damage too.
  if (!r.ok || r.at != body) return damaged("truncated");
  // A file read is in use: the folder keeps the inputs used last, not those built last, so that
  // a folder shared by many commands keeps the inputs they load most.
  std::error_code ec;
  fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
  return true;
}

bool WriteTileCache(const std::string& dir, uint64_t key, const std::vector<TileData>& tiles,
                    std::string& problem) {
  std::string bytes(kMagic, sizeof kMagic);
  Put(bytes, kFormat);
  Put(bytes, key);
  Put(bytes, static_cast<int32_t>(tiles.size()));
  for (const TileData& t : tiles) {
    Put(bytes, static_cast<int32_t>(t.polygons));
    // An empty tile is written with size 0, which the reader turns back into null data.
    Put(bytes, static_cast<uint32_t>(t.data ? t.size : 0));
    if (t.data) bytes.append(reinterpret_cast<const char*>(t.data), static_cast<size_t>(t.size));
  }
  Put(bytes, Checksum(bytes, bytes.size()));

  std::error_code ec;
  fs::create_directories(dir, ec);
  const std::string path = TileCachePath(dir, key);
  // A temporary name of its own: several commands may share one cache folder and write the
  // same input's file at once.
  std::string temp = path + ".XXXXXX";
  // mkstemp writes the name it chose over the X's in temp. Being in the same folder, the file can
  // be renamed into place in one step, so readers do not meet a half-written one.
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    problem = fmt::format("{}: cannot be created ({})", temp, std::strerror(errno));
    return false;
  }
  ::close(fd);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk shows up in the test below.
    out.close();
    if (!out) {
      fs::remove(temp, ec);
      problem = fmt::format("{}: cannot be written", temp);
      return false;
    }
  }
  fs::rename(temp, path, ec);
  if (ec) {
    fs::remove(temp, ec);
    problem = fmt::format("{}: cannot be renamed into place", temp);
    return false;
  }
  // Bounded: the few most recent inputs stay.
  std::vector<std::pair<fs::file_time_type, fs::path>> files;
  // Temporary files have a random extension instead of .bin, so other writers' unfinished ones are
  // passed over.
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().filename().string().starts_with("navtiles-") && e.path().extension() == ".bin")
      files.push_back({e.last_write_time(ec), e.path()});
  std::sort(files.begin(), files.end(), [](auto& a, auto& b) { return a.first > b.first; });
  // With six files, newest first, those at index 4 and 5 go. The file just written stays even if
  // it sorts late.
  for (size_t i = kKeep; i < files.size(); ++i)
    if (files[i].second != fs::path(path)) fs::remove(files[i].second, ec);
  return true;
}

}  // namespace engine::nav
