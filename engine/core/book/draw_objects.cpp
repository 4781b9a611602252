#include "engine/core/book/draw_objects.h"

#include "engine/core/book/sheet.h"
#include "engine/core/framework/allocators.h"
#include "engine/core/framework/errors.h"
#include "engine/core/framework/heap.h"
#include "platform/gdi/targets.h"

#include <cmath>
#include <cstring>

void* CWBDrawObj::operator new(std::size_t size) {
    return BlockHeap().Alloc(size);
}

void CWBDrawObj::operator delete(void* block) {
    BlockHeap().Free(block);
}

void CWBDrawObj::CopyFrom(const CWBDrawObj& source) {
    m_text = source.m_text;
    m_flags = WORD((m_flags & ~kFlagsCopied) | (source.m_flags & kFlagsCopied));
    m_anchor = source.m_anchor;
}

bool CWBDrawObj::MoveAnchorWithBlock(const CWBRange& block, LONG rows, LONG cols) {
    if (!block.Contains(m_anchor.row1, m_anchor.col1) ||
        !block.Contains(m_anchor.row2, m_anchor.col2))
        return false;
    m_anchor.row1 += rows;
    m_anchor.row2 += rows;
    m_anchor.col1 += cols;
    m_anchor.col2 += cols;
    m_anchor.Normalize();
    return true;
}

void CWBDrawObj::GetCellRect(float* x1, float* y1, float* x2, float* y2) const {
    CWBObjAnchor::FloatCoords at = m_anchor.ToFloat();
    *x1 = static_cast<float>(at.col1);
    *y1 = static_cast<float>(at.row1);
    *x2 = static_cast<float>(at.col2);
    *y2 = static_cast<float>(at.row2);
}

void CWBDrawObj::NotifyViews() {
    if (m_sheet != nullptr)
        m_sheet->NotifyViewsOfObject(this, false, false);
}

void CWBDrawObj::SetVisible(bool visible) {
    NotifyViews();
    SetFlag(kFlagVisible, visible);
    NotifyViews();
}

void CWBDrawObj::SetText(const char* text) {
    SetText(text, text != nullptr ? static_cast<int>(std::strlen(text)) : 0);
}

void CWBDrawObj::SetText(const char* text, int length) {
    if (text == nullptr || length <= 0) {
        m_text.Empty();
        return;
    }
    if (length > kMaxTextLength)
        length = kMaxTextLength;
    m_text = CString(text, length);
}

void CWBShapeObj::CopyFrom(const CWBDrawObj& source) {
    CWBDrawObj::CopyFrom(source);
    if (const auto* shape = dynamic_cast<const CWBShapeObj*>(&source)) {
        m_fill = shape->m_fill;
        m_line = shape->m_line;
        m_options = shape->m_options;
    }
}

bool CWBShapeObj::SetFill(const CWBObjFill& fill) {
    m_fill = fill;
    NotifyViews();
    return true;
}

bool CWBShapeObj::GetFill(CWBObjFill* fill) const {
    *fill = m_fill;
    return true;
}

bool CWBShapeObj::SetLine(const CWBObjLine& line) {
    m_line = line;
    NotifyViews();
    return true;
}

bool CWBShapeObj::GetLine(CWBObjLine* line) const {
    *line = m_line;
    return true;
}

CWBDrawObj* CWBRectObj::CreateEmpty(CWBSheet* sheet) const {
    return new CWBRectObj(sheet);
}

CWBPictureObj::~CWBPictureObj() {
    DropOwnPicture();
}

CWBDrawObj* CWBPictureObj::CreateEmpty(CWBSheet* sheet) const {
    return new CWBPictureObj(sheet);
}

void CWBPictureObj::DropOwnPicture() {
    if (m_ownsPicture && m_picture != nullptr)
        DeleteEnhMetaFile(m_picture);
    m_picture = nullptr;
    m_ownsPicture = false;
}

void CWBPictureObj::SetPicture(HENHMETAFILE picture) {
    DropOwnPicture();
    m_picture = picture;
}

void CWBPictureObj::CopyFrom(const CWBDrawObj& source) {
    CWBShapeObj::CopyFrom(source);
    const auto* picture = dynamic_cast<const CWBPictureObj*>(&source);
    if (picture == nullptr)
        return;
    m_format = picture->m_format;
    m_source = picture->m_source;
    m_mapMode = picture->m_mapMode;
    m_extentX = picture->m_extentX;
    m_extentY = picture->m_extentY;
    m_metafileBits = picture->m_metafileBits;
    DropOwnPicture();
    // A handle that is no picture copies as none: both draw the frame only.
    if (picture->m_picture == nullptr || GetEnhMetaFileHeader(picture->m_picture, 0, nullptr) == 0)
        return;
    HENHMETAFILE copy = CopyPicture(picture->m_picture);
    if (copy == nullptr)
        ThrowMemoryException();
    m_picture = copy;
    m_ownsPicture = true;
}

HENHMETAFILE CopyPicture(HENHMETAFILE source) {
    ENHMETAHEADER header{};
    if (GetEnhMetaFileHeader(source, sizeof header, &header) == 0)
        return nullptr;
    // Recorded at 96 dpi with the source's frame, and played to fill it.
    RECT frame = header.rclFrame;
    auto pixels = [](LONG hundredths) {
        return static_cast<LONG>(std::lround(hundredths * 96 / 2540.0));
    };
    RECT target = {pixels(frame.left), pixels(frame.top), pixels(frame.right) + 1,
                   pixels(frame.bottom) + 1};
    HDC recorder = CreateEnhMetaFile(nullptr, nullptr, &frame, nullptr);
    if (recorder == nullptr)
        return nullptr;
    PlayEnhMetaFile(recorder, source, &target);
    return CloseEnhMetaFile(recorder);
}
