#include "engine/core/formula/keywords.h"

#include "engine/core/formula/tokens.h"
#include "engine/core/framework/locale.h"
#include "engine/core/framework/res_string.h"

#include <vector>

namespace {
// The comparison texts share their ids with the condition keywords of
// number formats, in that table's order.
std::vector<CWBKeyword>& Table() {
    static std::vector<CWBKeyword> table = {
        {12404, "+", ptgAdd, kLevelSum, 0},
        {12403, "-", ptgSub, kLevelSum, 0},
        {12402, "*", ptgMul, kLevelProduct, 0},
        {12401, "/", ptgDiv, kLevelProduct, 0},
        {12400, "^", ptgPower, kLevelPower, 0},
        {12399, "&", ptgConcat, kLevelConcat, 0},
        {12393, "<=", ptgLE, kLevelCompare, 0},
        {12397, "=", ptgEQ, kLevelCompare, 0},
        {12394, ">=", ptgGE, kLevelCompare, 0},
        {12395, "<>", ptgNE, kLevelCompare, 0},
        {12396, "<", ptgLT, kLevelCompare, 0},
        {12398, ">", ptgGT, kLevelCompare, 0},
        {12392, "+", ptgUplus, kLevelSign, CWBKeyword::kPrefix},
        {12391, "-", ptgUminus, kLevelSign, CWBKeyword::kPrefix},
        {12390, "%", ptgPercent, kLevelPercent, CWBKeyword::kPostfix},
        {0, ",", ptgUnion, kLevelUnion, CWBKeyword::kReference},
        {12389, " ", ptgIsect, kLevelIntersect, CWBKeyword::kReference},
        {12388, ":", ptgRange, kLevelRange, CWBKeyword::kReference},
    };
    return table;
}
} // namespace

std::span<const CWBKeyword> FormulaKeywords() {
    return Table();
}

const CWBKeyword* KeywordForToken(BYTE code) {
    BYTE base = BaseCode(code);
    for (const CWBKeyword& k : Table())
        if (k.token == base)
            return &k;
    return nullptr;
}

bool InitFormulaKeywords() {
    for (CWBKeyword& k : Table()) {
        if (k.id == 0) {
            const char* sep = TheLocale().m_listSepText;
            k.text = sep[0] != 0 ? sep : ",";
            continue;
        }
        CString text;
        if (LoadEngineString(k.id, text) && !text.IsEmpty())
            k.text = std::string(text.str()).substr(0, 256);
    }
    return true;
}
