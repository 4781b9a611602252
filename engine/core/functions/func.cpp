#include "engine/core/functions/func.h"

CWBFunc::CWBFunc(const char* englishName, bool variable, WORD number, BYTE minArgs, BYTE maxArgs)
    : m_englishName(englishName), m_nameId(number < kWBFuncSlots ? kWBFuncNameBase + number : 0),
      m_flags(static_cast<WORD>((variable ? kFuncVarArgs : 0) | kFuncNamePending)),
      m_number(number), m_minArgs(minArgs), m_maxArgs(maxArgs) {}

CWBFunc::CWBFunc(const char* fixedName, const char* englishName, bool variable, WORD number,
                 BYTE minArgs, BYTE maxArgs)
    : m_localName(fixedName), m_englishName(englishName), m_flags(variable ? kFuncVarArgs : 0),
      m_number(number), m_minArgs(minArgs), m_maxArgs(maxArgs) {}

void CWBFunc::EvalVar(CWBValue* first, int) {
    Eval(first);
}

void CWBFunc::Eval(CWBValue*) {}

const char* CWBFunc::GetName() const {
    return m_localName.empty() ? m_englishName : m_localName.c_str();
}

void CWBFunc::SetLocalizedName(const char* name) {
    m_localName = name != nullptr ? name : "";
    m_flags &= static_cast<WORD>(~kFuncNamePending);
}

CWBFixedFunc::CWBFixedFunc(const char* englishName, WORD number, int arity)
    : CWBFunc(englishName, false, number, static_cast<BYTE>(arity), static_cast<BYTE>(arity)) {
    SetArgDistance(arity - 1);
}

CWBVarFunc::CWBVarFunc(const char* englishName, WORD number, BYTE minArgs, BYTE maxArgs)
    : CWBFunc(englishName, true, number, minArgs, maxArgs) {}

CWBNumWalk::CWBNumWalk(const char* englishName, WORD number)
    : CWBVarFunc(englishName, number, 1, 30) {
    SetRefMask(kRefMaskAll);
}

CWBValueWalk::CWBValueWalk(const char* englishName, WORD number, int options)
    : CWBVarFunc(englishName, number, 1, 30), m_options(options) {
    SetRefMask(kRefMaskAll);
}
