// Prints a built-in list of Sundry, one item a line in Windows-1252, for
// the checks against iso-codes: a list name as FillComboBox takes it, or
// "provinces" for the two-letter codes of CA_PROVINCE.
#include "Sundry/Sundry.h"

#include <cstdio>
#include <cstring>

namespace {

class PrintingBox : public CComboBox {
public:
    void ResetContent() override {}
    int AddString(LPCSTR text) override {
        std::printf("%s\n", text);
        return m_count++;
    }
    int SetItemData(int, DWORD_PTR) override { return 0; }
    DWORD_PTR GetItemData(int) const override { return 0; }
    int GetCount() const override { return m_count; }

private:
    int m_count = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lists_probe LIST|provinces\n");
        return 2;
    }
    if (std::strcmp(argv[1], "provinces") == 0) {
        for (int v = sundry::ALBERTA; v <= sundry::YUKON_TERRITORY; ++v)
            std::printf("%s\n",
                        sundry::GetProvinceAbbr(static_cast<sundry::CA_PROVINCE>(v)).GetString());
        return 0;
    }
    PrintingBox box;
    sundry::FillComboBox(argv[1], &box);
    return box.GetCount() > 0 ? 0 : 1;
}
