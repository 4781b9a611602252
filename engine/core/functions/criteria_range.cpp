#include "engine/core/functions/criteria_range.h"

bool CheckCriteriaArgs(const CWBArgs& args, int rangeSlot, int criterionSlot, CWBSheet** sheet,
                       CWBRange* range) {
    CWBValue& criterion = args[criterionSlot];
    if (!criterion.Resolve())
        return args.KeepFirstError();
    if (!criterion.IsNumber() && !criterion.IsText())
        return args.Fail(criterionSlot, WBVAL_VALUE);
    CWBValue& ref = args[rangeSlot];
    if (ref.IsError())
        return args.KeepFirstError();
    *sheet = ref.GetRefRange(range);
    if (*sheet == nullptr)
        return args.Fail(rangeSlot, WBVAL_VALUE);
    return true;
}
