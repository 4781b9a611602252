// The engine as the template tools' tests run it: started once for the
// test program, on the tools' fixed clock and in UTC, and ended after the
// last test. Linked into every test program that builds or loads templates.
#include "tools/tplc/tpl_engine.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class EngineEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        m_session = std::make_unique<tpl::EngineSession>();
        ASSERT_TRUE(m_session->Ok());
    }
    void TearDown() override { m_session.reset(); }

private:
    std::unique_ptr<tpl::EngineSession> m_session;
};

[[maybe_unused]] ::testing::Environment* const kEngine =
    ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

} // namespace
