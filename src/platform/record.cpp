/*
 * Turns a Record into one byte string and back. EncodeRecord builds the payload first, because the
 * header in front of it carries the payload's size and checksum. DecodeRecord checks that header
 * before it parses a field, and a Reader then walks the payload with one advancing position. Both
 * sides must agree on tags, widths and order, so a change to one needs the matching change in the
 * other.
 */
#include "platform/record.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include <zlib.h>

namespace platform {

namespace {

constexpr char kMagic[4] = {'B', 'R', 'E', 'C'};
constexpr uint16_t kVersion = 1;
constexpr size_t kHeaderSize = 16;

// These numbers are stored in every image, so changing one makes existing images fail or decode as
// another type. A new kind takes a new number.
enum class Tag : uint8_t { Int = 1, Float = 2, Bool = 3, String = 4, IntArray = 5, FloatArray = 6 };

void PutU8(std::string& out, uint8_t v) {
  out.push_back(static_cast<char>(v));
}
// Shifting puts the low byte first whatever the host's byte order: 0x0102 goes out as 02 01.
void PutU16(std::string& out, uint16_t v) {
  for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
// The length goes in front, so a string may contain zero bytes.
void PutBytes(std::string& out, std::string_view s) {
  PutU32(out, static_cast<uint32_t>(s.size()));
  out.append(s);
}

// Every read checks what is left, so a truncated or hostile payload only ever fails.
class Reader {
 public:
  explicit Reader(std::string_view b) : b_(b) {}
  bool U8(uint8_t& v) {
    if (left() < 1) return false;
    v = static_cast<uint8_t>(b_[pos_++]);
    return true;
  }
  bool U16(uint16_t& v) {
    if (left() < 2) return false;
    v = 0;
    for (int i = 0; i < 2; ++i)
      v |= static_cast<uint16_t>(static_cast<uint8_t>(b_[pos_++]) << (8 * i));
    return true;
  }
  bool U32(uint32_t& v) {
    if (left() < 4) return false;
    v = 0;
    // The cast to uint8_t comes first because char may be signed: byte 0x80 would otherwise widen
    // to 0xffffff80 and spoil the higher bits.
    for (int i = 0; i < 4; ++i)
      v |= static_cast<uint32_t>(static_cast<uint8_t>(b_[pos_++])) << (8 * i);
    return true;
  }
  // Comparing n with left(), rather than adding it to pos_, keeps a huge length from wrapping past
  // the check. A failed read leaves the position where it was.
  bool Bytes(size_t n, std::string& out) {
    if (left() < n) return false;
    out.assign(b_.substr(pos_, n));
    pos_ += n;
    return true;
  }
  size_t left() const { return b_.size() - pos_; }

 private:
  std::string_view b_;
  size_t pos_ = 0;
};

template <class T>
bool ReadArray(Reader& r, std::vector<T>& out) {
  uint32_t n = 0;
  // Elements take 4 bytes each, so with 10 bytes left a count of 3 is refused before resize
  // allocates. Dividing avoids the 32-bit overflow of n * 4, where 0x40000000 would become 0.
  if (!r.U32(n) || n > r.left() / 4) return false;
  out.resize(n);
  for (auto& x : out) {
    uint32_t bits = 0;
    if (!r.U32(bits)) return false;
    // Copies the bit pattern rather than converting the value, so a float such as -0.0 comes back
    // unchanged.
    x = std::bit_cast<T>(bits);
  }
  return true;
}

template <class T>
void PutArray(std::string& out, const std::vector<T>& v) {
  PutU32(out, static_cast<uint32_t>(v.size()));
  for (T x : v) PutU32(out, std::bit_cast<uint32_t>(x));
}

}  // namespace

Record& Record::Add(std::string name, FieldValue value) {
  fields_.push_back({std::move(name), std::move(value)});
  return *this;
}

// Scans in the order of adding. The pointer leads into fields_, whose storage a later Add may
// move, so don't hold it across one.
const FieldValue* Record::Find(std::string_view name) const {
  for (const Field& f : fields_)
    if (f.name == name) return &f.value;
  return nullptr;
}

uint32_t Crc32(std::string_view bytes) {
  // zlib takes lengths as uInt: a longer input goes in slices.
  uLong c = crc32(0L, Z_NULL, 0);
  const auto* p = reinterpret_cast<const Bytef*>(bytes.data());
  size_t left = bytes.size();
  while (left > 0) {
    // Slices are at most 1 GiB and c carries the running checksum between them, so 2.5 GiB takes
    // three rounds and gives the same result as one pass. Empty input skips the loop and yields 0.
    const uInt n = static_cast<uInt>(std::min<size_t>(left, 1u << 30));
    c = crc32(c, p, n);
    p += n;
    left -= n;
  }
  return static_cast<uint32_t>(c);
}

std::string EncodeRecord(const Record& record) {
  std::string payload;
  PutU32(payload, static_cast<uint32_t>(record.fields().size()));
  // An Int field "hp" holding 5 becomes 02 00, 'h', 'p', 01, 05 00 00 00: 9 bytes. Alone in a
  // record it makes a payload of 13 with the count, and an image of 29 with the header.
  for (const Field& f : record.fields()) {
    // Names are identifiers; one longer than 64 KiB is cut rather than breaking the image.
    const size_t name_len = std::min<size_t>(f.name.size(), 0xffff);
    PutU16(payload, static_cast<uint16_t>(name_len));
    payload.append(f.name, 0, name_len);
    // The last branch takes whatever type the tests above leave, which is now std::vector<float>.
    // A new FieldValue type needs its own branch and Tag here, and a case in DecodeRecord.
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int32_t>) {
            PutU8(payload, uint8_t(Tag::Int));
            PutU32(payload, static_cast<uint32_t>(v));
          } else if constexpr (std::is_same_v<T, float>) {
            PutU8(payload, uint8_t(Tag::Float));
            PutU32(payload, std::bit_cast<uint32_t>(v));
          } else if constexpr (std::is_same_v<T, bool>) {
            PutU8(payload, uint8_t(Tag::Bool));
            PutU8(payload, v ? 1 : 0);
          } else if constexpr (std::is_same_v<T, std::string>) {
            PutU8(payload, uint8_t(Tag::String));
            PutBytes(payload, v);
          } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
            PutU8(payload, uint8_t(Tag::IntArray));
            PutArray(payload, v);
          } else {
            PutU8(payload, uint8_t(Tag::FloatArray));
            PutArray(payload, v);
          }
        },
        f.value);
  }
  std::string out;
  out.reserve(kHeaderSize + payload.size());
  // Header layout by offset: magic 0, version 4, a reserved zero 6, payload size 8, checksum 12.
  out.append(kMagic, 4);
  PutU16(out, kVersion);
  PutU16(out, 0);
  PutU32(out, static_cast<uint32_t>(payload.size()));
  PutU32(out, Crc32(payload));
  out += payload;
  return out;
}

std::optional<Record> DecodeRecord(std::string_view bytes, std::string& error) {
  if (bytes.size() < kHeaderSize) {
    error = "truncated header";
    return std::nullopt;
  }
  if (std::memcmp(bytes.data(), kMagic, 4) != 0) {
    error = "not a record file";
    return std::nullopt;
  }
  // The results of these reads can be ignored: the length check above leaves exactly the 12 bytes
  // that 2 + 2 + 4 + 4 consume.
  Reader h(bytes.substr(4, kHeaderSize - 4));
  uint16_t version = 0, reserved = 0;
  uint32_t size = 0, crc = 0;
  h.U16(version);
  h.U16(reserved);
  h.U32(size);
  h.U32(crc);
  if (reserved != 0) {
    error = "bad header";
    return std::nullopt;
  }
  if (version != kVersion) {
    error = "unknown version " + std::to_string(version);
    return std::nullopt;
  }
  std::string_view payload = bytes.substr(kHeaderSize);
  // The size must match exactly, so an image with bytes appended is refused as well as one cut
  // short.
  if (payload.size() != size) {
    error =
        "size " + std::to_string(payload.size()) + " differs from header " + std::to_string(size);
    return std::nullopt;
  }
  if (Crc32(payload) != crc) {
    error = "checksum mismatch";
    return std::nullopt;
  }
  Reader r(payload);
  uint32_t count = 0;
  // The smallest field takes 4 bytes, which bounds the count before anything is allocated.
  if (!r.U32(count) || count > r.left() / 4) {
    error = "bad field count";
    return std::nullopt;
  }
  Record rec;
  for (uint32_t i = 0; i < count; ++i) {
    uint16_t name_len = 0;
    std::string name;
    uint8_t tag = 0;
    // The && chain keeps the reads in stored order and stops at the first failure, so a tag that
    // was not read is never switched on.
    bool ok = r.U16(name_len) && r.Bytes(name_len, name) && r.U8(tag);
    FieldValue value;
    if (ok) {
      switch (static_cast<Tag>(tag)) {
        case Tag::Int: {
          uint32_t v = 0;
          ok = r.U32(v);
          value = static_cast<int32_t>(v);
          break;
        }
        case Tag::Float: {
          uint32_t v = 0;
          ok = r.U32(v);
          value = std::bit_cast<float>(v);
          break;
        }
        case Tag::Bool: {
          uint8_t v = 0;
          // Only 0 and 1 are accepted, which is all EncodeRecord writes.
          ok = r.U8(v) && v <= 1;
          value = v == 1;
          break;
        }
        case Tag::String: {
          uint32_t n = 0;
          std::string s;
          ok = r.U32(n) && r.Bytes(n, s);
          value = std::move(s);
          break;
        }
        case Tag::IntArray: {
          std::vector<int32_t> v;
          ok = ReadArray(r, v);
          value = std::move(v);
          break;
        }
        case Tag::FloatArray: {
          std::vector<float> v;
          ok = ReadArray(r, v);
          value = std::move(v);
          break;
        }
        // A stored byte without a Tag, such as 0 or 7, ends up here. Its length is unknown, so it
        // cannot be skipped.
        default:
          ok = false;
      }
    }
    if (!ok) {
      // The index counts from 0: "bad field 0" is the first field.
      error = "bad field " + std::to_string(i);
      return std::nullopt;
    }
    rec.Add(std::move(name), std::move(value));
  }
  // The fields must use up the payload. A count of 1 in front of two fields would otherwise drop
  // the second silently.
  if (r.left() != 0) {
    error = "trailing bytes";
    return std::nullopt;
  }
  return rec;
}

}  // namespace platform
