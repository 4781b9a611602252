// A script reading cells through the control's dispatch against a host
// reading them through the plain export: 10,000 numbers by row and column
// with Invoke of NumRC (a property get with two long indexes) and with
// GetCellValue on a worksheet window.
#include "engine/GRX.h"
#include "engine/view/automation/wb_dispatch.h"
#include "platform/window.h"
#include "tests/engine/dispatch_owner_stub.h"

#include <benchmark/benchmark.h>

namespace {
constexpr long kAutomationRows = 100;
constexpr long kAutomationCols = 100;
constexpr DISPID kNumRC = 279;

// One worksheet window and one dispatch object, each with the same cells.
class AutomationBooks {
public:
    AutomationBooks() {
        GRXLibraryAttach();
        WNDCLASS frameClass{};
        frameClass.lpfnWndProc = DefWindowProc;
        frameClass.lpszClassName = "AutomationBenchFrame";
        RegisterClass(&frameClass);
        m_parent = CreateWindowEx(0, "AutomationBenchFrame", "bench", WS_OVERLAPPED, 0, 0, 640, 480,
                                  nullptr, nullptr, nullptr, nullptr);
        RECT place{0, 0, 600, 400};
        m_worksheet = CreateWS("GRX_CTRL", "bench", 0, place, m_parent, 1, nullptr);
        m_dispatch = CWBDispatch::Create(m_owner);
        for (long row = 1; row <= kAutomationRows; ++row)
            for (long col = 1; col <= kAutomationCols; ++col) {
                double value = static_cast<double>(row * 1000 + col) / 8;
                SetCellValue(m_worksheet, 0, row, col, value, nullptr);
                Put(row, col, value);
            }
    }
    ~AutomationBooks() {
        m_dispatch->Release();
        ReleaseWS(m_worksheet);
        DestroyWindow(m_parent);
        GRXLibraryDetach();
    }
    HWND Worksheet() const { return m_worksheet; }
    CWBDispatch& Dispatch() { return *m_dispatch; }

private:
    void Put(long row, long col, double value) {
        VARIANT args[3]{};
        args[0].vt = VT_R8;
        args[0].dblVal = value;
        args[1].vt = VT_I4;
        args[1].lVal = static_cast<LONG>(col);
        args[2].vt = VT_I4;
        args[2].lVal = static_cast<LONG>(row);
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS params{args, &named, 3, 1};
        m_dispatch->Invoke(kNumRC, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr,
                           nullptr);
    }

    StubDispatchOwner m_owner;
    HWND m_parent = nullptr;
    HWND m_worksheet = nullptr;
    CWBDispatch* m_dispatch = nullptr;
};

AutomationBooks& Books() {
    static AutomationBooks books;
    return books;
}

void BM_InvokeNumRCGet(benchmark::State& state) {
    CWBDispatch& dispatch = Books().Dispatch();
    for (auto _ : state) {
        double sum = 0;
        for (long row = 1; row <= kAutomationRows; ++row)
            for (long col = 1; col <= kAutomationCols; ++col) {
                VARIANT args[2]{};
                args[0].vt = VT_I4;
                args[0].lVal = static_cast<LONG>(col);
                args[1].vt = VT_I4;
                args[1].lVal = static_cast<LONG>(row);
                DISPPARAMS params{args, nullptr, 2, 0};
                VARIANT result{};
                dispatch.Invoke(kNumRC, IID_NULL, 0, DISPATCH_PROPERTYGET, &params, &result,
                                nullptr, nullptr);
                sum += result.dblVal;
            }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kAutomationRows * kAutomationCols);
}
BENCHMARK(BM_InvokeNumRCGet)->Unit(benchmark::kMillisecond);

void BM_ExportGetCellValue(benchmark::State& state) {
    HWND worksheet = Books().Worksheet();
    for (auto _ : state) {
        double sum = 0;
        for (long row = 1; row <= kAutomationRows; ++row)
            for (long col = 1; col <= kAutomationCols; ++col)
                sum += GetCellValue(worksheet, 0, row, col, nullptr);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kAutomationRows * kAutomationCols);
}
BENCHMARK(BM_ExportGetCellValue)->Unit(benchmark::kMillisecond);
} // namespace
