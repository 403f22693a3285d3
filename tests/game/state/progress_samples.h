/*
 * Small functions each return one record or field as a byte vector, and operator+ joins them in
 * stream order, so a test file reads as a sum such as Header() + Library() + Class() + MemberRef()
 * + Array(3, e) + End(). Records refer to each other by id: the header names the class as root,
 * the class names its library, and the member reference names the array. The defaults agree on
 * class 1, library 2 and reference 3, so a sum of defaults links up and a caller overrides just
 * what it is about. Nothing here checks its input, which lets DamagedStreams state contradictions
 * with the same functions LegalVariants uses.
 */
#pragma once
// Progress streams built record by record: the legal layouts other writers of
// the format produce, and a table of damaged ones. Shared by the tests and by
// the program that writes the fuzzer's seed corpus.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ideora::testing::nrbf {

using Bytes = std::vector<std::uint8_t>;

// Taking `a` by value lets a chain of temporaries grow one buffer instead of copying it at each
// step. Bytes is an alias of a standard vector, so argument-dependent lookup does not find this
// operator outside the namespace; other code has to name it as nrbf::operator+.
inline Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Four bytes, lowest first, whatever the byte order of the machine: 44 becomes 2C 00 00 00 and -2
// becomes FE FF FF FF.
inline Bytes I32(std::int32_t value) {
  // The shifts work on the unsigned value, so a negative number gives its two's complement bytes
  // without any sign extension to think about.
  const auto u = static_cast<std::uint32_t>(value);
  return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
          static_cast<std::uint8_t>(u >> 24)};
}

// Raw characters with no length in front. It serves for the body of a length-prefixed string and
// for tests that write a prefix of their own.
inline Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

// A string behind the shortest 7-bit length prefix.
inline Bytes Lps(std::string_view text) {
  Bytes out;
  auto length = static_cast<std::uint32_t>(text.size());
  // Each group carries seven bits, lowest first, and the top bit says that another group follows;
  // the cast drops the bits above the byte. A length of 300 becomes AC 02, and 20000 becomes A0 9C
  // 01.
  for (; length >= 0x80; length >>= 7) out.push_back(static_cast<std::uint8_t>(length | 0x80));
  // The last group is below 0x80 and so has no top bit. An empty text skips the loop and still
  // gets its one zero byte here.
  out.push_back(static_cast<std::uint8_t>(length));
  return out + Text(text);
}

// This name is 61 characters long, 0x3D. The hand-written prefixes in the tables that start with
// 0xBD are that same length with the continuation bit set, so a new name of another length means
// changing them too.
inline constexpr std::string_view kLibraryName = "Ideora, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// `root` has to equal the id of the class record for the stream to be readable. The -1 between
// root and version is the same in each stream built here.
inline Bytes Header(std::int32_t root = 1, std::int32_t major = 1, std::int32_t minor = 0) {
  return Bytes{0x00} + I32(root) + I32(-1) + I32(major) + I32(minor);
}

// A class record repeats this id to say where it comes from, so the default 2 must stay equal to
// ClassDef::library.
inline Bytes Library(std::int32_t id = 2, std::string_view name = kLibraryName) {
  return Bytes{0x0C} + I32(id) + Lps(name);
}

// Member kinds and primitive types used below.
inline constexpr std::uint8_t kPrimitive = 0, kString = 1, kPrimitiveArray = 7;
// These values are written into the stream as they stand, so renumbering them changes the format.
// Member kinds and primitive types overlap, 7 being both kPrimitiveArray and kInt16, and the
// compiler cannot tell them apart because both are plain bytes. The gap at 4 is used by a damaged
// sample.
inline constexpr std::uint8_t kBoolean = 1, kByte = 2, kChar = 3, kDecimal = 5, kDouble = 6, kInt16 = 7, kInt32 = 8,
                              kInt64 = 9, kSByte = 10, kSingle = 11, kTimeSpan = 12, kDateTime = 13, kUInt16 = 14,
                              kUInt32 = 15, kUInt64 = 16, kNull = 17, kStringType = 18;

// With only a name given, a member is an array of 32-bit integers, which is what `leveldata` has
// to be. For kPrimitive and kPrimitiveArray, `info` is the element type; for kString it is
// ignored.
struct Member {
  std::string name;
  std::uint8_t kind = kPrimitiveArray;
  std::uint8_t info = kInt32;  // the primitive type; no additional byte for a string member
};

// Describes one class record, with defaults that make the readable one: id 1 matches Header's root
// and library 2 matches Library's id. Class turns it into bytes without checking that the fields
// agree.
struct ClassDef {
  std::uint8_t record = 0x05;  // 0x04 for a system class, which names no library
  std::int32_t id = 1;
  std::string name = "ZentrixData";
  std::vector<Member> members = {{"leveldata"}};
  std::int32_t library = 2;
  std::optional<std::int32_t> memberCount;  // to state a count that differs from the members

  // The setters return the object itself so that calls can be chained on a temporary. That
  // reference ends with the full expression, so a definition kept for later has to be stored by
  // value, as `wide` is in LegalVariants.
  ClassDef& WithRecord(std::uint8_t v) {
    record = v;
    return *this;
  }
  ClassDef& WithId(std::int32_t v) {
    id = v;
    return *this;
  }
  ClassDef& WithName(std::string v) {
    name = std::move(v);
    return *this;
  }
  ClassDef& WithMembers(std::vector<Member> v) {
    members = std::move(v);
    return *this;
  }
  ClassDef& WithLibrary(std::int32_t v) {
    library = v;
    return *this;
  }
  // Changes the stated count only; the names, kinds and types written still follow `members`. A
  // count of 2 over the single default member makes a reader look for a second name where the
  // kinds begin.
  ClassDef& WithMemberCount(std::int32_t v) {
    memberCount = v;
    return *this;
  }
};

// The class record alone; its member values follow as separate records or bytes.
inline Bytes Class(const ClassDef& c = {}) {
  // The count comes from the override when there is one, otherwise from the list. The cast is
  // needed because the field is a signed 32-bit number, which also lets tests state -1.
  Bytes out = Bytes{c.record} + I32(c.id) + Lps(c.name) +
              I32(c.memberCount.value_or(static_cast<std::int32_t>(c.members.size())));
  // Member data goes out in columns, not member by member: first the names, then the kinds, then
  // the additional type bytes. Merging these loops would give a different layout as soon as there
  // are two members.
  for (const Member& m : c.members) out = out + Lps(m.name);
  for (const Member& m : c.members) out.push_back(m.kind);
  for (const Member& m : c.members) {
    // A string member adds no byte to this column, so the column can be shorter than the one of
    // kinds. Any other kind gets one byte, including kind 3 in the damaged table.
    if (m.kind != kString) out.push_back(m.info);
  }
  // Only record 0x05 ends with a library id. The other record numbers the tables use, 0x01, 0x03
  // and 0x04, end after the member types.
  return c.record == 0x05 ? out + I32(c.library) : out;
}

// Stands where the value of `leveldata` belongs and holds only the id of the array record, which
// may come before or after it in the stream.
inline Bytes MemberRef(std::int32_t id = 3) { return Bytes{0x09} + I32(id); }

// `type` and `declaredLength` alter only what the record says about itself; the values are still
// written as four bytes each. That is how a record can claim 64-bit elements or a length of 45
// over 44 values.
inline Bytes Array(std::int32_t id, const std::vector<std::int32_t>& values, std::uint8_t type = kInt32,
                   std::optional<std::int32_t> declaredLength = std::nullopt) {
  Bytes out =
      Bytes{0x0F} + I32(id) + I32(declaredLength.value_or(static_cast<std::int32_t>(values.size()))) + Bytes{type};
  for (const std::int32_t v : values) out = out + I32(v);
  return out;
}

// One byte closes the stream. Bytes after it make the stream unreadable, as the trailing samples
// show.
inline Bytes End() { return {0x0B}; }

// Repeats the six values -2, -1, 0, 1, 2, 3, so an entry that is lost or shifted shows up in a
// comparison. The cast comes before the subtraction because `i % 6` is unsigned and would wrap
// below zero.
inline std::vector<std::int32_t> Entries(std::size_t count) {
  std::vector<std::int32_t> out(count);
  for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<std::int32_t>(i % 6) - 2;  // -2 … 3
  return out;
}

// The layout our own writer emits.
inline Bytes Canonical(const std::vector<std::int32_t>& entries) {
  // The fixed records take 137 bytes and each entry four more, so 44 entries make 313 bytes. The 3
  // given to Array has to match MemberRef's default.
  return Header() + Library() + Class() + MemberRef() + Array(3, entries) + End();
}

// `entries` holds what the stream itself contains, without padding: a stream of 44 entries expects
// 44, and the empty one expects none.
struct Sample {
  std::string name;
  Bytes bytes;
  std::vector<std::int32_t> entries;  // what a reader must find
};

// Layouts another writer may legally produce for the same object graph, and a
// length prefix padded to five groups, which the format's own reader accepts.
inline std::vector<Sample> LegalVariants() {
  // 44 entries are seven rounds of the pattern and two more, so the last value is -1. Most
  // variants share them and differ only in the records around.
  const std::vector<std::int32_t> e = Entries(44);
  // Every primitive member type around `leveldata`, each value in its inline form.
  const ClassDef wide = ClassDef().WithMembers({{"version", kPrimitive, kInt32},
                                                {"sound", kPrimitive, kBoolean},
                                                {"initial", kPrimitive, kChar},
                                                {"euro", kPrimitive, kChar},
                                                {"a", kPrimitive, kChar},
                                                {"leveldata"},
                                                {"price", kPrimitive, kDecimal},
                                                {"ratio", kPrimitive, kDouble},
                                                {"small", kPrimitive, kInt16},
                                                {"big", kPrimitive, kInt64},
                                                {"octet", kPrimitive, kByte},
                                                {"signedOctet", kPrimitive, kSByte},
                                                {"scale", kPrimitive, kSingle},
                                                {"played", kPrimitive, kTimeSpan},
                                                {"saved", kPrimitive, kDateTime},
                                                {"u16", kPrimitive, kUInt16},
                                                {"u32", kPrimitive, kUInt32},
                                                {"u64", kPrimitive, kUInt64}});
  // The values follow the class record without names or tags, so their order and widths must match
  // `wide` member by member. The three chars take one, two and three bytes, `leveldata` is a
  // reference in sixth place, and the decimal is text with a length prefix. Bytes(8, 0x40) in
  // parentheses means eight equal bytes, while braces list the bytes themselves. A reader that
  // gets one width wrong loses its place for everything after it.
  const Bytes wideValues = I32(7) + Bytes{0x01} + Bytes{0xC3, 0xA9} + Bytes{0xE2, 0x82, 0xAC} + Text("a") +
                           MemberRef() + Lps("-1234.5678") + Bytes(8, 0x40) + Bytes{0x34, 0x12} + Bytes(8, 0x01) +
                           Bytes{0xFF} + Bytes{0x80} + Bytes{0x00, 0x00, 0x80, 0x3F} + Bytes(8, 0x02) + Bytes(8, 0x03) +
                           Bytes{0xFF, 0xFF} + Bytes(4, 0xFE) + Bytes(8, 0xFD);
  const std::string longName(300, 'L');      // two-byte length prefix
  const std::string longerName(20000, 'N');  // three-byte length prefix
  // Each stream keeps its ids consistent while it moves or renumbers records, so a reader has to
  // follow the ids and not the positions. In "other-ids", for example, root 7 finds class 7, which
  // names library 100 and refers to array 42.
  return {
      {"canonical-120", Canonical(std::vector<std::int32_t>(120, -2)), std::vector<std::int32_t>(120, -2)},
      {"canonical-empty", Canonical({}), {}},
      {"other-ids",
       Header(7) + Library(100) + Class(ClassDef().WithId(7).WithLibrary(100)) + MemberRef(42) + Array(42, e) + End(),
       e},
      {"array-before-class", Header() + Array(3, e) + Library() + Class() + MemberRef() + End(), e},
      {"array-first-library-later",
       Header(5) + Array(9, e) + Library(4) + Class(ClassDef().WithId(5).WithLibrary(4)) + MemberRef(9) + End(), e},
      {"long-library-name", Header() + Library(2, longName) + Class() + MemberRef() + Array(3, e) + End(), e},
      {"longer-library-name", Header() + Library(2, longerName) + Class() + MemberRef() + Array(3, e) + End(), e},
      {"system-class", Header() + Class(ClassDef().WithRecord(0x04)) + MemberRef() + Array(3, e) + End(), e},
      {"two-libraries",
       Header() + Library(2, "Other") + Library(4) + Class(ClassDef().WithLibrary(4)) + MemberRef() + Array(3, e) +
           End(),
       e},
      {"library-before-reference",
       Header() + Class(ClassDef().WithRecord(0x04)) + Library(8) + MemberRef() + Array(3, e) + End(), e},
      {"padded-length-prefix",
       Header() + Bytes{0x0C} + I32(2) + Bytes{0xBD, 0x80, 0x80, 0x80, 0x00} + Text(kLibraryName) + Class() +
           MemberRef() + Array(3, e) + End(),
       e},
      {"primitive-members", Header() + Library() + Class(wide) + wideValues + Array(3, e) + End(), e},
      {"primitive-members-array-first", Header() + Array(3, e) + Library() + Class(wide) + wideValues + End(), e},
  };
}

// Carries no entries, unlike Sample, because the only right result is a refusal.
struct Damaged {
  std::string name;
  Bytes bytes;
};

// Streams the reader refuses, each one change away from a stream it reads. Most
// are damaged; a few are legal graphs it cannot take apart safely (a string
// member, a null array) and refuses whole.
inline std::vector<Damaged> DamagedStreams() {
  const std::vector<std::int32_t> e = Entries(44);
  // Shared by most samples below. Those about the library itself build their own record or place
  // this one elsewhere or twice.
  const Bytes lib = Library();
  // Fits a class whose remaining value is the array reference. Where another member comes first,
  // its value is written before the tail; where one comes after `leveldata`, the sample spells out
  // the ending so that the value lands between reference and array.
  const Bytes tail = MemberRef() + Array(3, e) + End();
  const Bytes valid = Canonical(e);
  // When one field is changed, the fields that depend on it change along, so that a single rule is
  // broken: "root-negative" gives the class the id -1 too, and "reference-zero" also numbers the
  // array 0. The length samples keep 44 values: a stated 45 leaves only the closing byte for the
  // last value, and a stated 43 leaves FF FF FF FF, the value -1, where a record should begin.
  return {
      {"empty", {}},
      {"not-a-header", Bytes{0x01} + Bytes(valid.begin() + 1, valid.end())},
      {"major-version-2", Header(1, 2) + lib + Class() + tail},
      {"minor-version-1", Header(1, 1, 1) + lib + Class() + tail},
      {"root-zero", Header(0) + lib + Class() + tail},
      {"root-negative", Header(-1) + lib + Class(ClassDef().WithId(-1)) + tail},
      {"root-is-the-array", Header(3) + lib + Class() + tail},
      {"root-dangling", Header(5) + lib + Class() + tail},
      {"unknown-record", Header() + Bytes{0x30} + lib + Class() + tail},
      {"class-with-id-record", Header() + lib + Class(ClassDef().WithRecord(0x01)) + tail},
      {"class-without-types", Header() + lib + Class(ClassDef().WithRecord(0x03)) + tail},
      {"other-class-name", Header() + lib + Class(ClassDef().WithName("OtherData")) + tail},
      {"class-name-prefix", Header() + lib + Class(ClassDef().WithName("ZentrixDat")) + tail},
      {"no-leveldata-member", Header() + lib + Class(ClassDef().WithMembers({{"levels"}})) + tail},
      {"leveldata-twice", Header() + lib +
                              Class(ClassDef().WithMembers({{"leveldata", kPrimitive, kInt32}, {"leveldata"}})) +
                              I32(5) + tail},
      {"member-count-zero", Header() + lib + Class(ClassDef().WithMembers({})) + tail},
      {"member-count-negative", Header() + lib + Class(ClassDef().WithMemberCount(-1)) + tail},
      {"member-count-huge", Header() + lib + Class(ClassDef().WithMemberCount(0x7FFFFFFF)) + tail},
      {"member-count-two-of-one", Header() + lib + Class(ClassDef().WithMemberCount(2)) + tail},
      {"leveldata-as-primitive", Header() + lib + Class(ClassDef().WithMembers({{"leveldata", kPrimitive, kInt32}})) +
                                     I32(3) + Array(3, e) + End()},
      {"leveldata-of-int64",
       Header() + lib + Class(ClassDef().WithMembers({{"leveldata", kPrimitiveArray, kInt64}})) + tail},
      {"leveldata-null", Header() + lib + Class() + Bytes{0x0A} + Array(3, e) + End()},
      {"leveldata-inline-array", Header() + lib + Class() + Array(3, e) + End()},
      {"string-member", Header() + lib + Class(ClassDef().WithMembers({{"leveldata"}, {"title", kString}})) +
                            MemberRef() + Bytes{0x06} + I32(4) + Lps("x") + Array(3, e) + End()},
      {"null-primitive-member", Header() + lib +
                                    Class(ClassDef().WithMembers({{"leveldata"}, {"n", kPrimitive, kNull}})) +
                                    MemberRef() + Array(3, e) + End()},
      {"string-primitive-member", Header() + lib +
                                      Class(ClassDef().WithMembers({{"leveldata"}, {"s", kPrimitive, kStringType}})) +
                                      MemberRef() + Lps("x") + Array(3, e) + End()},
      {"unused-primitive-type-4", Header() + lib +
                                      Class(ClassDef().WithMembers({{"leveldata"}, {"u", kPrimitive, 4}})) +
                                      MemberRef() + I32(0) + Array(3, e) + End()},
      {"char-bad-lead-byte",
       Header() + lib + Class(ClassDef().WithMembers({{"c", kPrimitive, kChar}, {"leveldata"}})) + Bytes{0xFF} + tail},
      {"char-four-bytes", Header() + lib + Class(ClassDef().WithMembers({{"c", kPrimitive, kChar}, {"leveldata"}})) +
                              Bytes{0xF0, 0x9F, 0x98, 0x80} + tail},
      {"char-four-byte-lead", Header() + lib +
                                  Class(ClassDef().WithMembers({{"c", kPrimitive, kChar}, {"leveldata"}})) +
                                  Bytes{0xF0, 0x9F, 0x98} + tail},
      {"system-class-member", Header() + lib + Class(ClassDef().WithMembers({{"leveldata"}, {"x", 3, kInt32}})) +
                                  MemberRef() + I32(0) + Array(3, e) + End()},
      {"char-bad-continuation", Header() + lib +
                                    Class(ClassDef().WithMembers({{"c", kPrimitive, kChar}, {"leveldata"}})) +
                                    Bytes{0xC3, 0x41} + tail},
      {"class-library-undeclared", Header() + lib + Class(ClassDef().WithLibrary(3)) + tail},
      {"class-library-declared-later", Header() + Class() + lib + tail},
      {"class-id-zero", Header() + lib + Class(ClassDef().WithId(0)) + tail},
      {"library-id-zero", Header() + Library(0) + Class(ClassDef().WithLibrary(0)) + tail},
      {"library-id-twice", Header() + lib + lib + Class() + tail},
      {"library-name-five-ff", Header() + Bytes{0x0C} + I32(2) + Bytes(5, 0xFF) + Text(kLibraryName) + Class() + tail},
      {"library-name-length-over-int32",
       Header() + Bytes{0x0C} + I32(2) + Bytes{0x80, 0x80, 0x80, 0x80, 0x08} + Text(kLibraryName) + Class() + tail},
      {"library-name-length-past-five-bytes",
       Header() + Bytes{0x0C} + I32(2) + Bytes{0xBD, 0x80, 0x80, 0x80, 0x80} + Text(kLibraryName) + Class() + tail},
      {"library-name-longer-than-file",
       Header() + Bytes{0x0C} + I32(2) + Bytes{0xFF, 0xFF, 0x03} + Text(kLibraryName) + Class() + tail},
      {"class-name-length-huge",
       Header() + lib + Bytes{0x05} + I32(1) + Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x07} + Text("ZentrixData")},
      {"reference-dangling", Header() + lib + Class() + MemberRef(4) + Array(3, e) + End()},
      {"reference-zero", Header() + lib + Class() + MemberRef(0) + Array(0, e) + End()},
      {"array-missing", Header() + lib + Class() + MemberRef() + End()},
      {"array-twice", Header() + lib + Class() + MemberRef() + Array(3, e) + Array(3, e) + End()},
      {"array-id-of-the-class", Header() + lib + Class() + MemberRef(1) + Array(1, e) + End()},
      {"array-id-zero", Header() + lib + Class() + MemberRef() + Array(0, e) + End()},
      {"array-of-int64", Header() + lib + Class() + MemberRef() + Array(3, e, kInt64) + End()},
      {"array-length-negative", Header() + lib + Class() + MemberRef() + Array(3, e, kInt32, -1) + End()},
      {"array-length-huge", Header() + lib + Class() + MemberRef() + Array(3, e, kInt32, 0x7FFFFFFF) + End()},
      {"array-length-one-more", Header() + lib + Class() + MemberRef() + Array(3, e, kInt32, 45) + End()},
      {"array-length-one-less", Header() + lib + Class() + MemberRef() + Array(3, e, kInt32, 43) + End()},
      {"class-twice", Header() + lib + Class() + MemberRef() + Class() + MemberRef() + Array(3, e) + End()},
      {"message-end-missing", Header() + lib + Class() + MemberRef() + Array(3, e)},
      {"trailing-byte", valid + Bytes{0x00}},
      {"trailing-stream", valid + valid},
  };
}

}  // namespace ideora::testing::nrbf
