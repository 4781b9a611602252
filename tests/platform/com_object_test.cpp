// Objects with interfaces: identity through IUnknown, reference counts that
// end the object, and aggregation, where an inner object answers through
// its outer one.
#include "platform/com_object.h"

#include <gtest/gtest.h>

namespace {
const IID kIidProbe = {0x12345678, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8}};

class IProbe : public IUnknown {
public:
    virtual int Answer() = 0;

protected:
    ~IProbe() = default;
};

class Probe final : public IProbe, public ComObjectBase {
public:
    Probe(bool* deleted, IUnknown* outer = nullptr) : ComObjectBase(outer), m_deleted(deleted) {}
    HRESULT QueryInterface(REFIID iid, void** object) override {
        return OuterQueryInterface(iid, object);
    }
    ULONG AddRef() override { return OuterAddRef(); }
    ULONG Release() override { return OuterRelease(); }
    int Answer() override { return 42; }

private:
    ~Probe() override { *m_deleted = true; }
    void* FindInterface(REFIID iid) override {
        return iid == kIidProbe ? static_cast<IProbe*>(this) : nullptr;
    }
    bool* m_deleted;
};

// An outer object that holds an aggregated probe and hands out its
// interface as its own.
class Outer final : public IUnknown, public ComObjectBase {
public:
    explicit Outer(bool* innerDeleted) {
        m_inner = (new Probe(innerDeleted, ControllingUnknown()))->InnerUnknown();
    }
    HRESULT QueryInterface(REFIID iid, void** object) override {
        return OuterQueryInterface(iid, object);
    }
    ULONG AddRef() override { return OuterAddRef(); }
    ULONG Release() override { return OuterRelease(); }

private:
    ~Outer() override { m_inner->Release(); }
    void* FindInterface(REFIID iid) override {
        void* found = nullptr;
        if (iid == kIidProbe && SUCCEEDED(m_inner->QueryInterface(iid, &found)))
            static_cast<IUnknown*>(found)->Release(); // FindInterface hands out uncounted
        return found;
    }
    IUnknown* m_inner = nullptr;
};
} // namespace

TEST(ComObjectTest, InterfacesAreFoundByGuidAndTheLastReleaseEndsTheObject) {
    bool deleted = false;
    auto* probe = new Probe(&deleted);
    void* found = nullptr;
    ASSERT_EQ(probe->QueryInterface(kIidProbe, &found), S_OK);
    EXPECT_EQ(static_cast<IProbe*>(found)->Answer(), 42);
    void* unknown = nullptr;
    ASSERT_EQ(probe->QueryInterface(IID_IUnknown, &unknown), S_OK);
    EXPECT_EQ(unknown, probe->InnerUnknown());
    void* none = &found;
    EXPECT_EQ(probe->QueryInterface(IID_IDispatch, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(static_cast<IUnknown*>(unknown)->Release(), 2u);
    EXPECT_EQ(static_cast<IProbe*>(found)->Release(), 1u);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(probe->Release(), 0u);
    EXPECT_TRUE(deleted);
}

TEST(ComObjectTest, AnAggregatedObjectLivesAsLongAsItsOuterObject) {
    bool innerDeleted = false;
    auto* outer = new Outer(&innerDeleted);
    void* probe = nullptr;
    ASSERT_EQ(outer->QueryInterface(kIidProbe, &probe), S_OK);
    // The inner interface counts on the outer object and answers for it.
    void* unknown = nullptr;
    ASSERT_EQ(static_cast<IProbe*>(probe)->QueryInterface(IID_IUnknown, &unknown), S_OK);
    EXPECT_EQ(unknown, outer->InnerUnknown());
    static_cast<IUnknown*>(unknown)->Release();
    EXPECT_EQ(outer->Release(), 1u);
    EXPECT_FALSE(innerDeleted);
    EXPECT_EQ(static_cast<IProbe*>(probe)->Release(), 0u);
    EXPECT_TRUE(innerDeleted);
}
