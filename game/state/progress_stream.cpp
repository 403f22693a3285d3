#include "game/state/progress_stream.h"

#include <set>
#include <string_view>

namespace ideora {
namespace {

// Record type bytes.
constexpr std::uint8_t kHeader = 0x00;
constexpr std::uint8_t kSystemClassWithMembersAndTypes = 0x04;
constexpr std::uint8_t kClassWithMembersAndTypes = 0x05;
constexpr std::uint8_t kMemberReference = 0x09;
constexpr std::uint8_t kMessageEnd = 0x0B;
constexpr std::uint8_t kBinaryLibrary = 0x0C;
constexpr std::uint8_t kArraySinglePrimitive = 0x0F;

// Member kinds: a primitive stored inline after the class record, or an array
// of primitives stored as a record of its own and reached by id.
constexpr std::uint8_t kMemberPrimitive = 0;
constexpr std::uint8_t kMemberPrimitiveArray = 7;

// Primitive types, by their byte in the stream.
enum Primitive : std::uint8_t {
  kBoolean = 1,
  kByte = 2,
  kChar = 3,
  kDecimal = 5,
  kDouble = 6,
  kInt16 = 7,
  kInt32 = 8,
  kInt64 = 9,
  kSByte = 10,
  kSingle = 11,
  kTimeSpan = 12,
  kDateTime = 13,
  kUInt16 = 14,
  kUInt32 = 15,
  kUInt64 = 16,
};

constexpr std::string_view kClassName = "ZentrixData";
constexpr std::string_view kMemberName = "leveldata";
constexpr std::string_view kLibraryName = "Ideora, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kArrayId = 3;

class StreamWriter {
 public:
  void Byte(std::uint8_t b) { out_.push_back(b); }
  void Int32(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<std::uint8_t>(u >> shift));
  }
  // Byte length in 7-bit groups, lowest first, high bit set while more follow.
  void String(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    for (; length >= 0x80; length >>= 7) Byte(static_cast<std::uint8_t>(length | 0x80));
    Byte(static_cast<std::uint8_t>(length));
    out_.insert(out_.end(), text.begin(), text.end());
  }
  void Reserve(std::size_t bytes) { out_.reserve(bytes); }
  std::vector<std::uint8_t> Take() { return std::move(out_); }

 private:
  std::vector<std::uint8_t> out_;
};

// Every read checks the bytes left first; a failed read leaves nothing to use.
class StreamReader {
 public:
  explicit StreamReader(std::span<const std::uint8_t> bytes) : rest_(bytes) {}

  std::size_t left() const { return rest_.size(); }

  std::optional<std::uint8_t> Byte() {
    if (rest_.empty()) return std::nullopt;
    const std::uint8_t b = rest_[0];
    rest_ = rest_.subspan(1);
    return b;
  }

  std::optional<std::int32_t> Int32() {
    if (rest_.size() < 4) return std::nullopt;
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | rest_[static_cast<std::size_t>(i)];
    rest_ = rest_.subspan(4);
    return static_cast<std::int32_t>(u);
  }

  // Ids that anything refers to are positive.
  std::optional<std::int32_t> Id() {
    const auto id = Int32();
    if (!id || *id <= 0) return std::nullopt;
    return id;
  }

  // A length-prefixed string. The length is at most five 7-bit groups and at
  // most 2^31 - 1, as the format's writers produce it.
  std::optional<std::string_view> String() {
    std::uint32_t length = 0;
    for (int group = 0;; ++group) {
      const auto b = Byte();
      if (!b) return std::nullopt;
      if (group == 4) {
        if (*b > 0x07) return std::nullopt;
        length |= static_cast<std::uint32_t>(*b) << 28;
        break;
      }
      length |= static_cast<std::uint32_t>(*b & 0x7F) << (7 * group);
      if ((*b & 0x80) == 0) break;
    }
    if (length > rest_.size()) return std::nullopt;
    const std::string_view text(reinterpret_cast<const char*>(rest_.data()), length);
    rest_ = rest_.subspan(length);
    return text;
  }

  bool Skip(std::size_t bytes) {
    if (bytes > rest_.size()) return false;
    rest_ = rest_.subspan(bytes);
    return true;
  }

 private:
  std::span<const std::uint8_t> rest_;
};

// A Char is one UTF-16 unit written as UTF-8, so one to three bytes.
bool SkipChar(StreamReader& in) {
  const auto lead = in.Byte();
  if (!lead) return false;
  int continuation = 0;
  if (*lead >= 0xC2 && *lead <= 0xDF) {
    continuation = 1;
  } else if (*lead >= 0xE0 && *lead <= 0xEF) {
    continuation = 2;
  } else if (*lead >= 0x80) {
    return false;  // a continuation byte, an overlong lead, or the lead of a pair of units
  }
  for (int i = 0; i < continuation; ++i) {
    const auto b = in.Byte();
    if (!b || (*b & 0xC0) != 0x80) return false;
  }
  return true;
}

// The inline value of a primitive member; a type with no inline form is refused.
bool SkipPrimitive(StreamReader& in, std::uint8_t type) {
  switch (type) {
    case kBoolean:
    case kByte:
    case kSByte: return in.Skip(1);
    case kInt16:
    case kUInt16: return in.Skip(2);
    case kInt32:
    case kUInt32:
    case kSingle: return in.Skip(4);
    case kInt64:
    case kUInt64:
    case kDouble:
    case kTimeSpan:
    case kDateTime: return in.Skip(8);
    case kChar: return SkipChar(in);
    case kDecimal: return in.String().has_value();  // written as its decimal text
    default: return false;
  }
}

// What the stream has declared so far.
struct Graph {
  std::set<std::int32_t> libraries;
  std::optional<std::int32_t> classId;
  std::optional<std::int32_t> arrayReference;  // the id `leveldata` names
  std::optional<std::int32_t> arrayId;
  std::vector<std::int32_t> values;
};

bool ReadLibrary(StreamReader& in, Graph& graph) {
  const auto id = in.Id();
  if (!id || !in.String()) return false;
  return graph.libraries.insert(*id).second;
}

// The value of `leveldata`: a reference to the array record, which may come
// before or after the class. Library records may precede it.
bool ReadArrayReference(StreamReader& in, Graph& graph) {
  for (;;) {
    const auto type = in.Byte();
    if (!type) return false;
    if (*type == kBinaryLibrary) {
      if (!ReadLibrary(in, graph)) return false;
      continue;
    }
    if (*type != kMemberReference) return false;  // a null or inline value is no usable array
    graph.arrayReference = in.Id();
    return graph.arrayReference.has_value();
  }
}

// The class record and the member values that follow it. Besides `leveldata`
// the class may carry primitive members, whose inline values are skipped.
bool ReadClass(StreamReader& in, Graph& graph, bool hasLibraryId) {
  if (graph.classId) return false;  // the graph holds one record object
  const auto id = in.Id();
  if (!id) return false;
  const auto name = in.String();
  if (!name || *name != kClassName) return false;
  const auto count = in.Int32();
  if (!count || *count < 0) return false;

  std::optional<std::int32_t> levelIndex;
  for (std::int32_t i = 0; i < *count; ++i) {
    const auto member = in.String();
    if (!member) return false;
    if (*member == kMemberName) {
      if (levelIndex) return false;
      levelIndex = i;
    }
  }
  if (!levelIndex) return false;

  // One type byte and one additional-info byte per member still to come.
  if (static_cast<std::size_t>(*count) > in.left() / 2) return false;
  const auto members = static_cast<std::size_t>(*count);
  const auto level = static_cast<std::size_t>(*levelIndex);
  for (std::size_t i = 0; i < members; ++i) {
    const auto kind = in.Byte();
    if (!kind || *kind != (i == level ? kMemberPrimitiveArray : kMemberPrimitive)) return false;
  }
  std::vector<std::uint8_t> primitiveTypes(members);
  for (std::size_t i = 0; i < members; ++i) {
    const auto type = in.Byte();
    if (!type || (i == level && *type != kInt32)) return false;
    primitiveTypes[i] = *type;
  }
  if (hasLibraryId) {
    const auto library = in.Int32();
    if (!library || !graph.libraries.contains(*library)) return false;
  }

  for (std::size_t i = 0; i < members; ++i) {
    const bool ok = i == level ? ReadArrayReference(in, graph) : SkipPrimitive(in, primitiveTypes[i]);
    if (!ok) return false;
  }
  graph.classId = id;
  return true;
}

bool ReadArray(StreamReader& in, Graph& graph) {
  if (graph.arrayId) return false;
  const auto id = in.Id();
  const auto length = id ? in.Int32() : std::nullopt;
  const auto type = length ? in.Byte() : std::nullopt;
  if (!type || *length < 0 || *type != kInt32) return false;
  if (static_cast<std::size_t>(*length) > in.left() / 4) return false;
  graph.values.reserve(static_cast<std::size_t>(*length));
  for (std::int32_t i = 0; i < *length; ++i) graph.values.push_back(*in.Int32());
  graph.arrayId = id;
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodeProgress(std::span<const std::int32_t> leveldata) {
  StreamWriter out;
  out.Reserve(128 + 4 * leveldata.size());

  out.Byte(kHeader);
  out.Int32(kRootId);
  out.Int32(-1);  // no header objects
  out.Int32(1);   // major version
  out.Int32(0);   // minor version

  out.Byte(kBinaryLibrary);
  out.Int32(kLibraryId);
  out.String(kLibraryName);

  out.Byte(kClassWithMembersAndTypes);
  out.Int32(kRootId);
  out.String(kClassName);
  out.Int32(1);
  out.String(kMemberName);
  out.Byte(kMemberPrimitiveArray);
  out.Byte(kInt32);
  out.Int32(kLibraryId);

  out.Byte(kMemberReference);
  out.Int32(kArrayId);

  out.Byte(kArraySinglePrimitive);
  out.Int32(kArrayId);
  out.Int32(static_cast<std::int32_t>(leveldata.size()));
  out.Byte(kInt32);
  for (const std::int32_t entry : leveldata) out.Int32(entry);

  out.Byte(kMessageEnd);
  return out.Take();
}

std::optional<std::vector<std::int32_t>> DecodeProgress(std::span<const std::uint8_t> bytes) {
  std::size_t trailing = 0;
  auto entries = DecodeProgressPrefix(bytes, trailing);
  if (trailing != 0) return std::nullopt;
  return entries;
}

std::optional<std::vector<std::int32_t>> DecodeProgressPrefix(std::span<const std::uint8_t> bytes,
                                                              std::size_t& trailing) {
  StreamReader in(bytes);
  if (in.Byte() != kHeader) return std::nullopt;
  const auto rootId = in.Id();
  const auto headerId = rootId ? in.Int32() : std::nullopt;  // names header objects, of which we have none
  const auto major = headerId ? in.Int32() : std::nullopt;
  const auto minor = major ? in.Int32() : std::nullopt;
  if (!minor || *major != 1 || *minor != 0) return std::nullopt;

  Graph graph;
  for (;;) {
    const auto type = in.Byte();
    if (!type) return std::nullopt;
    if (*type == kMessageEnd) break;
    bool ok = false;
    switch (*type) {
      case kBinaryLibrary: ok = ReadLibrary(in, graph); break;
      case kClassWithMembersAndTypes: ok = ReadClass(in, graph, true); break;
      case kSystemClassWithMembersAndTypes: ok = ReadClass(in, graph, false); break;
      case kArraySinglePrimitive: ok = ReadArray(in, graph); break;
      default: break;
    }
    if (!ok) return std::nullopt;
  }

  if (graph.classId != rootId || !graph.arrayId || graph.arrayReference != graph.arrayId) return std::nullopt;
  if (graph.arrayId == graph.classId) return std::nullopt;
  trailing = in.left();
  return std::move(graph.values);
}

}  // namespace ideora
