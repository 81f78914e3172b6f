#pragma once
// One record of a record file: named, typed fields kept in the order they were added.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

using FieldValue =
    std::variant<int32_t, float, bool, std::string, std::vector<int32_t>, std::vector<float>>;

struct Field {
  std::string name;
  FieldValue value;
  bool operator==(const Field&) const = default;
};

class Record {
 public:
  // Appends a field; a second field of the same name is kept too (Find returns the first).
  Record& Add(std::string name, FieldValue value);

  const std::vector<Field>& fields() const { return fields_; }
  const FieldValue* Find(std::string_view name) const;

  // Typed reads: empty when the field is missing or holds another type.
  std::optional<int32_t> GetInt(std::string_view name) const { return Get<int32_t>(name); }
  std::optional<float> GetFloat(std::string_view name) const { return Get<float>(name); }
  std::optional<bool> GetBool(std::string_view name) const { return Get<bool>(name); }
  std::optional<std::string> GetString(std::string_view name) const {
    return Get<std::string>(name);
  }

  bool operator==(const Record&) const = default;

 private:
  template <class T>
  std::optional<T> Get(std::string_view name) const {
    const FieldValue* v = Find(name);
    if (v == nullptr) return std::nullopt;
    if (const T* t = std::get_if<T>(v)) return *t;
    return std::nullopt;
  }
  std::vector<Field> fields_;
};

// The file image of a record: a 16-byte header (magic, version, payload size, CRC-32 of the
// payload) and the fields, little-endian.
std::string EncodeRecord(const Record& record);
// Empty, with `error` set, for anything but a whole, well-formed image.
std::optional<Record> DecodeRecord(std::string_view bytes, std::string& error);

uint32_t Crc32(std::string_view bytes);

}  // namespace platform
