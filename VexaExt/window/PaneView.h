// What the splitters need of the panes they make and of the frame around
// them, in place of the class library's views, documents and frame:
// - a pane is made empty from its wx class info and then created as the
//   splitter's child with the creation context (CPaneView);
// - its document may be kept alive while the pane is replaced (CPaneDocument);
// - the frame's active view is read and set through CActiveViewFrame, which
//   the splitter's owner gives it.
#pragma once

#include "VexaExt/VexaExtExport.h"
#include "platform/types.h"
#include "platform/wx/controls/class_shapes.h"

class wxClassInfo;

class VEXAEXT_API CPaneDocument {
public:
    virtual ~CPaneDocument();
    // Whether the document closes when its last view goes; off, the program's
    // document keeps itself without views.
    virtual void SetAutoDelete(BOOL autoDelete) = 0;
};

// The pane to make and the document it shows.
struct CCreateContext {
    wxClassInfo* m_pNewViewClass = nullptr;
    CPaneDocument* m_pCurrentDoc = nullptr;
};

// A pane's window class derives from this beside wxWindow and is declared
// with wxDECLARE_DYNAMIC_CLASS, so that a splitter can make it by its class.
class VEXAEXT_API CPaneView {
public:
    virtual ~CPaneView();
    // Creates the window as a child of the splitter, with any id: the
    // splitter gives the pane its id (wx takes none above 32766 at creation).
    virtual BOOL CreatePane(CWnd* parent, CCreateContext* context) = 0;
    virtual CPaneDocument* GetDocument() const = 0;
};

class VEXAEXT_API CActiveViewFrame {
public:
    virtual ~CActiveViewFrame();
    virtual CWnd* GetActiveView() const = 0;
    // With `notify`, the views learn that the active one changed.
    virtual void SetActiveView(CWnd* view, BOOL notify = TRUE) = 0;
};
