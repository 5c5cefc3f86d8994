#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <string>

#include "ExposureWatch.h"

namespace {

// A wx assertion would open a modal dialog and hang the run: fail the test instead.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str().data(), line) << "wx assertion in " << func.utf8_str().data() << ": "
                                                 << cond.utf8_str().data() << " " << msg.utf8_str().data();
}

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

class WxEnvironment : public ::testing::Environment {
public:
    WxEnvironment(int argc, char** argv) : m_argc(argc), m_argv(argv) {}
    void SetUp() override {
        wxSetAssertHandler(FailOnAssert);
        wxApp::SetInstance(new TestApp);
        ASSERT_TRUE(wxEntryStart(m_argc, m_argv)) << "cannot open a display (run under xvfb-run)";
        wxTheApp->CallOnInit();
        wxLog::SetActiveTarget(new wxLogStderr);
        ExposureWatch::Instance().Start();
    }
    void TearDown() override {
        ExposureWatch::Instance().Stop();
        wxEntryCleanup();
    }

private:
    int m_argc;
    char** m_argv;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display; the environment opens it only for a run.
    ::testing::AddGlobalTestEnvironment(new WxEnvironment(argc, argv));
    return RUN_ALL_TESTS();
}
