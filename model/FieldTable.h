#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>

// The kinds of entry a record's field table is made of. A table is a std::tuple
// of entries in archive order; the file reader, the writer and the load walk it
// with ForEach and handle each kind. An entry that older files lack names the
// first layout version that stores it (`since`); records without versions use 0.
namespace Field {

// A record of `version` stores an entry added in `since`. Versions compare
// unsigned, so a negative one counts as the newest layout.
constexpr bool Stores(std::uint32_t since, std::int32_t version) {
    return static_cast<std::uint32_t>(version) >= since;
}

// The version to walk a record that has none of its own: every entry is stored.
inline constexpr std::int32_t kUnversioned = std::numeric_limits<std::int32_t>::max();

// An int that the reader refuses outside [low, high], giving `refusal` as the reason.
struct Bound {
    std::int32_t low;
    std::int32_t high;
    const char* refusal;
};

template <class R>
struct TextEntry {
    const char* name;
    std::string R::*member;
    std::uint32_t since;
};

// `bound`, when set, is checked by the reader. A count also sizes an array: the
// writer stores it clamped to the bound, as many entries as it writes.
template <class R>
struct IntEntry {
    const char* name;
    std::int32_t R::*member;
    const Bound* bound;
    bool sizesArray;
};

template <class R, std::size_t N>
struct BytesEntry {
    const char* name;
    std::array<std::uint8_t, N> R::*member;
    std::uint32_t since;
};

// A record held inside another, stored where this entry stands. A record whose
// members are stored in two places has two entries with a table each.
template <class R, class Sub, class Table>
struct RecordEntry {
    const char* name;
    Sub R::*member;
    const Table* table;
};

// The elements of an array below the count held in `count`, each a record.
template <class R, class Element, std::size_t N, class Table>
struct ArrayEntry {
    const char* name;
    std::array<Element, N> R::*member;
    std::int32_t R::*count;
    const Table* table;
};

// Parallel int arrays stored interleaved: element 0 of every column, then element 1...
// `bound`, when set, is checked by the reader for every element.
template <class R, std::size_t N>
struct ColumnEntry {
    const char* name;
    std::array<std::int32_t, N> R::*member;
    const Bound* bound;
};
template <class R, std::size_t N, std::size_t C>
struct ColumnsEntry {
    const char* name;
    std::array<ColumnEntry<R, N>, C> columns;
};

// The record's layout version: read into `member`; the writer stores `written`,
// the layout it writes.
template <class R>
struct VersionEntry {
    const char* name;
    std::int32_t R::*member;
    std::uint32_t written;
};

// A project-state value that each record stores; the last record read sets it.
enum class StateValue { GatewayModel, DataFilterMode, ExtendedSubnetParams };
struct StateEntry {
    const char* name;
    StateValue value;
    std::uint32_t since;
    const Bound* bound;
};

template <class R>
constexpr TextEntry<R> Text(const char* name, std::string R::*member, std::uint32_t since = 0) {
    return {name, member, since};
}
template <class R>
constexpr IntEntry<R> Int(const char* name, std::int32_t R::*member, const Bound* bound = nullptr) {
    return {name, member, bound, false};
}
template <class R>
constexpr IntEntry<R> Count(const char* name, std::int32_t R::*member, const Bound& bound) {
    return {name, member, &bound, true};
}
template <class R, std::size_t N>
constexpr BytesEntry<R, N> Bytes(const char* name, std::array<std::uint8_t, N> R::*member,
                                 std::uint32_t since) {
    return {name, member, since};
}
template <class R, class Sub, class Table>
constexpr RecordEntry<R, Sub, Table> Record(const char* name, Sub R::*member, const Table& table) {
    return {name, member, &table};
}
template <class R, class Element, std::size_t N, class Table>
constexpr ArrayEntry<R, Element, N, Table> Array(const char* name, std::array<Element, N> R::*member,
                                                 std::int32_t R::*count, const Table& table) {
    return {name, member, count, &table};
}
template <class R, std::size_t N>
constexpr ColumnEntry<R, N> Column(const char* name, std::array<std::int32_t, N> R::*member,
                                   const Bound* bound = nullptr) {
    return {name, member, bound};
}
template <class R, std::size_t N, class... More>
constexpr ColumnsEntry<R, N, 1 + sizeof...(More)> Columns(const char* name, ColumnEntry<R, N> first,
                                                          More... more) {
    return {name, {first, more...}};
}
template <class R>
constexpr VersionEntry<R> Version(const char* name, std::int32_t R::*member, std::uint32_t written) {
    return {name, member, written};
}
constexpr StateEntry State(const char* name, StateValue value, std::uint32_t since,
                           const Bound* bound = nullptr) {
    return {name, value, since, bound};
}

// Calls `visit` with every entry of `table` in archive order.
template <class Table, class Visit>
constexpr void ForEach(const Table& table, Visit&& visit) {
    std::apply([&](const auto&... entry) { (visit(entry), ...); }, table);
}

// How many elements of an array entry are in use: the count, clamped to the array.
template <class R, class Element, std::size_t N, class Table>
int InUse(const ArrayEntry<R, Element, N, Table>& entry, const R& record) {
    const std::int32_t count = record.*entry.count;
    if (count < 0) return 0;
    return count > static_cast<std::int32_t>(N) ? static_cast<int>(N) : count;
}

}  // namespace Field
