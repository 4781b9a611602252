// The form-number sets are part of the library, not of a data file. Numbers
// from 308 up are worksheets, so a table of 308 kinds answers every value.
#include "Sundry/FormKinds.h"

#include <array>
#include <cstdint>

namespace sundry {
namespace {

enum class Kind : unsigned char { Worksheet, Title, Slip, Federal, Provincial, AlbertaAT1 };

struct Span {
    unsigned first;
    unsigned last;
};

constexpr Span kTitles[] = {{0, 4}, {239, 239}};
constexpr Span kSlips[] = {{78, 81}, {202, 202}, {224, 225}};
constexpr Span kFederal[] = {{26, 26},   {30, 77},   {82, 82},   {166, 166}, {169, 170},
                             {174, 174}, {176, 176}, {182, 182}, {184, 186}, {194, 195},
                             {204, 206}, {208, 209}, {211, 212}, {214, 214}, {220, 222},
                             {233, 235}, {263, 263}, {271, 274}, {276, 276}, {279, 279},
                             {288, 288}, {290, 291}, {294, 296}, {300, 301}, {303, 307}};
constexpr Span kProvincial[] = {{83, 162},  {167, 167}, {171, 172}, {203, 203}, {207, 207},
                                {215, 218}, {226, 226}, {230, 230}, {236, 238}, {261, 261},
                                {264, 264}, {267, 270}, {281, 284}, {289, 289}, {292, 293},
                                {297, 299}, {302, 302}};
constexpr Span kAlbertaAT1[] = {{240, 260}, {262, 262}, {265, 265},
                                {275, 275}, {278, 278}, {285, 286}};

constexpr unsigned kFirstPlainWorksheet = 308;

using KindTable = std::array<Kind, kFirstPlainWorksheet>;

template <std::size_t N> constexpr void Mark(KindTable& table, const Span (&spans)[N], Kind kind) {
    for (const Span& span : spans)
        for (unsigned n = span.first; n <= span.last; ++n) {
            // Marking a number twice would break "exactly one kind": stop the build.
            if (table.at(n) != Kind::Worksheet)
                throw "form number in two sets";
            table[n] = kind;
        }
}

constexpr KindTable kKinds = [] {
    KindTable table{};
    Mark(table, kTitles, Kind::Title);
    Mark(table, kSlips, Kind::Slip);
    Mark(table, kFederal, Kind::Federal);
    Mark(table, kProvincial, Kind::Provincial);
    Mark(table, kAlbertaAT1, Kind::AlbertaAT1);
    return table;
}();

Kind KindOf(FORM_TYPE type) {
    const unsigned number = static_cast<std::uint32_t>(type) & 0xFFFFu;
    return number < kFirstPlainWorksheet ? kKinds[number] : Kind::Worksheet;
}

} // namespace

int IsFormTitle(FORM_TYPE type) {
    return KindOf(type) == Kind::Title;
}
int IsSlipForm(FORM_TYPE type) {
    return KindOf(type) == Kind::Slip;
}
int IsFederalForm(FORM_TYPE type) {
    return KindOf(type) == Kind::Federal;
}
int IsProvincialForm(FORM_TYPE type) {
    return KindOf(type) == Kind::Provincial;
}
int IsAlbertaAT1(FORM_TYPE type) {
    return KindOf(type) == Kind::AlbertaAT1;
}

int IsWorksheetForm(FORM_TYPE type) {
    if (IsAlbertaAT1(type) || IsSlipForm(type) || IsFederalForm(type) || IsProvincialForm(type) ||
        IsFormTitle(type))
        return 0;
    return 1;
}

} // namespace sundry
