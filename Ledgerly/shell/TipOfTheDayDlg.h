// CTipOfTheDayDlg: the modal "Tip of the Day" dialog (113) over the rules of
// TipOfTheDay.h: the tip area drawn white with the picture on a strip of
// the button-shadow colour, "&Next Tip", "Tell Me &More" (the help book)
// and "&Close", which stores the start-up choice; Esc stores nothing.
#pragma once

#include "Ledgerly/shell/TipOfTheDay.h"
#include "platform/wx/controls/dialog.h"

#include <wx/bitmap.h>

class wxCheckBox;
class wxPaintEvent;
class wxStaticText;

class CTipOfTheDayDlg : public CDialog {
public:
    explicit CTipOfTheDayDlg(CWnd* parent);

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    TipOfTheDay& Tips() { return m_tips; }

private:
    void ShowTip();
    void OnPaint(wxPaintEvent& event);
    wxRect TipArea() const;

    TipOfTheDay m_tips;
    wxBitmap m_picture;
    wxStaticText* m_header = nullptr;
    wxStaticText* m_text = nullptr;
    wxStaticText* m_footer = nullptr;
    wxCheckBox* m_startUp = nullptr;
};

// The picture with its white background (reached from the top-left corner)
// turned into the colour.
wxImage FillPictureBackground(const wxImage& picture, const wxColour& colour);
