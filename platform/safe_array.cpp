/*
 * Builds, reads, writes, copies and frees arrays of one or two dimensions whose elements may own
 * strings, interfaces or variants. The type recorded at creation drives the rest: it fixes the
 * element size and tells CopyElement and ClearElement what to duplicate or release. Get and put
 * turn the caller's indices into a byte offset and then use those helpers, so array and caller
 * each own their value. A non-zero lock count blocks replacing elements and destroying the array,
 * but not reading or copying it.
 */
#include "platform/automation.h"
#include "platform/com_object.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {
// The byte size of one element of type, 0 for a type arrays do not hold.
ULONG ElementSize(VARTYPE type) {
    // SafeArrayCreate refuses a type of size 0. A type added here that owns something also needs a
    // case in ClearElement and CopyElement, whose defaults treat it as plain bytes.
    switch (type) {
    case VT_UI1:
        return 1;
    case VT_I2:
    case VT_BOOL:
        return 2;
    case VT_I4:
    case VT_UI4:
    case VT_R4:
    case VT_ERROR:
        return 4;
    case VT_R8:
        return 8;
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_UNKNOWN:
        return sizeof(void*);
    case VT_VARIANT:
        return sizeof(VARIANT);
    default:
        return 0;
    }
}

// A zero extent makes the product 0, so loops over the elements do nothing. The product cannot
// overflow because SafeArrayCreate checked it.
size_t ElementCount(const SAFEARRAY& array) {
    size_t count = 1;
    for (USHORT d = 0; d < array.cDims; ++d)
        count *= array.rgsabound[d].cElements;
    return count;
}

// The element's byte offset, or false outside the bounds. Dimension 1 is
// the slowest-changing index.
bool ElementOffset(const SAFEARRAY& array, const LONG* indices, size_t& offset) {
    size_t index = 0;
    for (USHORT d = 0; d < array.cDims; ++d) {
        const SAFEARRAYBOUND& bound = array.rgsabound[d];
        // Widened before subtracting, so a large index and a negative lower bound do not wrap.
        long long at = static_cast<long long>(indices[d]) - bound.lLbound;
        if (at < 0 || at >= static_cast<long long>(bound.cElements))
            return false;
        // For extents 3 and 4 with lower bounds 1 and 0, indices (2, 3) give 1, then 1 * 4 + 3 =
        // 7; with 8-byte elements the offset is 56.
        index = index * bound.cElements + static_cast<size_t>(at);
    }
    offset = index * array.cbElements;
    return true;
}

// Frees what the element at data owns.
void ClearElement(VARTYPE type, void* data) {
    switch (type) {
    case VT_BSTR:
        SysFreeString(*static_cast<BSTR*>(data));
        *static_cast<BSTR*>(data) = nullptr;
        break;
    case VT_VARIANT:
        VariantClear(static_cast<VARIANT*>(data));
        break;
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        auto* unknown = *static_cast<IUnknown**>(data);
        if (unknown != nullptr)
            unknown->Release();
        *static_cast<IUnknown**>(data) = nullptr;
        break;
    }
    default:
        break;
    }
}

// Copies the element at source into target (uninitialised), duplicating
// what it owns.
HRESULT CopyElement(VARTYPE type, void* target, const void* source, size_t size) {
    switch (type) {
    case VT_BSTR: {
        BSTR text = *static_cast<const BSTR*>(source);
        BSTR copy = nullptr;
        // The length comes from the string itself, so embedded zero characters survive. A null
        // text stays null.
        if (text != nullptr && (copy = SysAllocStringLen(text, SysStringLen(text))) == nullptr)
            return E_OUTOFMEMORY;
        *static_cast<BSTR*>(target) = copy;
        return S_OK;
    }
    case VT_VARIANT:
        // VariantCopy clears its target first, so raw memory must be made an empty variant before
        // the call.
        VariantInit(static_cast<VARIANT*>(target));
        return VariantCopy(static_cast<VARIANT*>(target), static_cast<const VARIANT*>(source));
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        auto* unknown = *static_cast<IUnknown* const*>(source);
        if (unknown != nullptr)
            unknown->AddRef();
        *static_cast<IUnknown**>(target) = unknown;
        return S_OK;
    }
    default:
        std::memcpy(target, source, size);
        return S_OK;
    }
}
} // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE type, UINT dims, const SAFEARRAYBOUND* bounds) {
    ULONG size = ElementSize(type);
    if (size == 0 || dims < 1 || dims > 2 || bounds == nullptr)
        return nullptr;
    auto* array = static_cast<SAFEARRAY*>(std::calloc(1, sizeof(SAFEARRAY)));
    if (array == nullptr)
        return nullptr;
    array->cDims = static_cast<USHORT>(dims);
    array->cbElements = size;
    array->vt = type;
    size_t count = 1;
    for (UINT d = 0; d < dims; ++d) {
        array->rgsabound[d] = bounds[d];
        // Dividing tests the product without overflowing it: with a 32-bit ULONG, 65536 by 65536
        // is refused because 65536 > 65535. A zero extent skips the division and gives an empty
        // array.
        if (bounds[d].cElements != 0 &&
            count > std::numeric_limits<ULONG>::max() / bounds[d].cElements) {
            std::free(array);
            return nullptr;
        }
        count *= bounds[d].cElements;
    }
    if (count > std::numeric_limits<ULONG>::max() / size) {
        std::free(array);
        return nullptr;
    }
    // Zeroed elements are empty values, null texts and null interfaces.
    array->pvData = std::calloc(count == 0 ? 1 : count, size);
    // An empty array still gets room for one element, since calloc of zero bytes may return null
    // and would look like a failure here.
    if (array->pvData == nullptr) {
        std::free(array);
        return nullptr;
    }
    return array;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE type, LONG lowerBound, ULONG count) {
    SAFEARRAYBOUND bound{count, lowerBound};
    return SafeArrayCreate(type, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
    if (array == nullptr)
        return S_OK;
    // The refusal comes before anything is freed, so the caller still owns the whole array and can
    // retry after unlocking.
    if (array->cLocks != 0)
        return DISP_E_ARRAYISLOCKED;
    size_t count = ElementCount(*array);
    auto* data = static_cast<unsigned char*>(array->pvData);
    for (size_t i = 0; i < count; ++i)
        ClearElement(array->vt, data + i * array->cbElements);
    std::free(array->pvData);
    std::free(array);
    return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* array) {
    return array != nullptr ? array->cDims : 0;
}

UINT SafeArrayGetElemsize(SAFEARRAY* array) {
    return array != nullptr ? array->cbElements : 0;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dim, LONG* bound) {
    if (array == nullptr || bound == nullptr)
        return E_INVALIDARG;
    if (dim < 1 || dim > array->cDims)
        return DISP_E_BADINDEX;
    *bound = array->rgsabound[dim - 1].lLbound;
    return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dim, LONG* bound) {
    if (array == nullptr || bound == nullptr)
        return E_INVALIDARG;
    if (dim < 1 || dim > array->cDims)
        return DISP_E_BADINDEX;
    // The upper bound is inclusive: lower bound 1 with 5 elements gives 5, and an empty dimension
    // gives one less than its lower bound.
    const SAFEARRAYBOUND& b = array->rgsabound[dim - 1];
    *bound = static_cast<LONG>(static_cast<long long>(b.lLbound) + b.cElements - 1);
    return S_OK;
}

HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* type) {
    if (array == nullptr || type == nullptr)
        return E_INVALIDARG;
    *type = array->vt;
    return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* array, const LONG* indices, void* element) {
    if (array == nullptr || indices == nullptr || element == nullptr)
        return E_INVALIDARG;
    size_t offset = 0;
    if (!ElementOffset(*array, indices, offset))
        return DISP_E_BADINDEX;
    // The caller gets its own string, reference or variant and must release it.
    return CopyElement(array->vt, element, static_cast<unsigned char*>(array->pvData) + offset,
                       array->cbElements);
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices, const void* element) {
    if (array == nullptr || indices == nullptr || element == nullptr)
        return E_INVALIDARG;
    size_t offset = 0;
    if (!ElementOffset(*array, indices, offset))
        return DISP_E_BADINDEX;
    // A lock holder may be using pvData directly, and replacing an element would free the old
    // value under it.
    if (array->cLocks != 0)
        return DISP_E_ARRAYISLOCKED;
    unsigned char* slot = static_cast<unsigned char*>(array->pvData) + offset;
    // Copied aside first, so a failed copy leaves the old element.
    alignas(VARIANT) unsigned char copy[sizeof(VARIANT)];
    HRESULT hr = CopyElement(array->vt, copy, element, array->cbElements);
    if (FAILED(hr))
        return hr;
    ClearElement(array->vt, slot);
    // This moves ownership into the slot, so the local copy must not be cleared afterwards.
    // Clearing the slot after the copy also lets element point at the slot itself.
    std::memcpy(slot, copy, array->cbElements);
    return S_OK;
}

HRESULT SafeArrayLock(SAFEARRAY* array) {
    if (array == nullptr)
        return E_INVALIDARG;
    // Locks nest: the array is free again once every lock has had its unlock.
    ++array->cLocks;
    return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* array) {
    if (array == nullptr)
        return E_INVALIDARG;
    if (array->cLocks == 0)
        return E_UNEXPECTED;
    --array->cLocks;
    return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* array, SAFEARRAY** copy) {
    if (copy == nullptr)
        return E_INVALIDARG;
    *copy = nullptr;
    if (array == nullptr)
        return S_OK;
    // The copy starts with zeroed elements and no locks, even when the source is locked.
    SAFEARRAY* result = SafeArrayCreate(array->vt, array->cDims, array->rgsabound);
    if (result == nullptr)
        return E_OUTOFMEMORY;
    size_t count = ElementCount(*array);
    auto* from = static_cast<const unsigned char*>(array->pvData);
    auto* to = static_cast<unsigned char*>(result->pvData);
    for (size_t i = 0; i < count; ++i) {
        HRESULT hr = CopyElement(array->vt, to + i * array->cbElements,
                                 from + i * array->cbElements, array->cbElements);
        if (FAILED(hr)) {
            // Elements not yet copied are still zero, so destroying the partial result releases
            // just what was duplicated.
            SafeArrayDestroy(result);
            return hr;
        }
    }
    *copy = result;
    return S_OK;
}
