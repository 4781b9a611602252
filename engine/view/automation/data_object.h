// The data object every view carries: through it a container that embeds
// the workbook control reads the selection as text, writes text into it,
// and moves the control's persistent state through a stream. The control
// aggregates it; when the view goes, a container still holding it gets
// E_FAIL from the calls that need the view.
#pragma once

#include "platform/data_object.h"

class CWBWindowView;

// The book window's option bit 0x80, asked by containers that know the
// identifier {7F7670A4-6C64-4C78-A40F-E56D8652E430}.
extern const IID IID_IWBBookWindowOption;
class IWBBookWindowOption : public IUnknown {
public:
    virtual HRESULT GetOption(LONG* on) = 0;

protected:
    ~IWBBookWindowOption() = default;
};

class CWBDataObject final : public IDataObject, public IWBBookWindowOption, public ComObjectBase {
public:
    // One reference, on the inner unknown, held by the view.
    static CWBDataObject* Create(CWBWindowView* view);
    // The view is going: the object is its own controlling unknown again,
    // forgets the view and drops the view's reference.
    void ViewGone();

    HRESULT QueryInterface(REFIID iid, void** object) override {
        return OuterQueryInterface(iid, object);
    }
    ULONG AddRef() override { return OuterAddRef(); }
    ULONG Release() override { return OuterRelease(); }

    HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT QueryGetData(FORMATETC* format) override;
    HRESULT GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override;
    HRESULT SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    HRESULT EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
    HRESULT DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) override;
    HRESULT DUnadvise(DWORD connection) override;
    HRESULT EnumDAdvise(IEnumSTATDATA** connections) override;
    HRESULT GetOption(LONG* on) override;

    // The private format that carries the control's state.
    CLIPFORMAT PrivateFormat();

private:
    explicit CWBDataObject(CWBWindowView* view);
    ~CWBDataObject() override;
    void* FindInterface(REFIID iid) override;
    // The control's state saved into the stream or loaded from it, through
    // the controlling object's persistence; DV_E_FORMATETC without one.
    HRESULT MoveState(bool save, HGlobalStream* stream);
    // The CF_TEXT rendering of the selection.
    HRESULT RenderSelectionText(HGLOBAL* text);

    CWBWindowView* m_view;
    DataAdviseHolder* m_advise = nullptr;
    CLIPFORMAT m_privateFormat = 0;
};

// The formats the data object offers: CF_TEXT alone.
class CWBFormatEnum final : public IEnumFORMATETC, public ComObjectBase {
public:
    static CWBFormatEnum* Create(CWBDataObject* data, ULONG position);

    HRESULT QueryInterface(REFIID iid, void** object) override {
        return OuterQueryInterface(iid, object);
    }
    ULONG AddRef() override { return OuterAddRef(); }
    ULONG Release() override { return OuterRelease(); }

    HRESULT Next(ULONG count, FORMATETC* formats, ULONG* fetched) override;
    HRESULT Skip(ULONG count) override;
    HRESULT Reset() override;
    HRESULT Clone(IEnumFORMATETC** copy) override;

private:
    CWBFormatEnum(CWBDataObject* data, ULONG position);
    ~CWBFormatEnum() override;
    void* FindInterface(REFIID iid) override;

    CWBDataObject* m_data;
    ULONG m_position;
};
