/*
 * Tests two pieces of platform code: the static Application services (opening URLs, choosing the
 * data folder, reporting reachability) and the parsing of Linux routing tables. Application keeps
 * its launcher, probe and folder override as process-wide state, so the fixture installs a
 * recording launcher before each test and calls ResetForTests afterwards. A URL then goes through
 * OpenURL either to the launched list or to a log line. The NetworkRoutes tests need no fixture,
 * as those functions work on the text passed in.
 */
#include "platform/system/Application.h"
#include "platform/core/Log.h"
#include "platform/system/NetworkRoutes.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace gatecrash::platform {
namespace {

class ApplicationTest : public ::testing::Test {
protected:
    ApplicationTest() {
        // The lambda captures this fixture, so it must not stay installed once the fixture is
        // gone. The destructor body below runs while launched still exists, which makes it the
        // right place for the reset.
        Application::SetUrlLauncher([this](const std::string& url) {
            launched.push_back(url);
            return true;
        });
    }
    ~ApplicationTest() override { Application::ResetForTests(); }

    std::vector<std::string> launched;
    LogCapture logs;
};

TEST_F(ApplicationTest, OpensHttpAndHttpsUrlsAsOneArgument) {
    // The third URL is full of shell characters and the first letters vary in case. Both must come
    // through, because the scheme is matched without regard to case and the URL is handed over
    // whole instead of being pasted into a command line.
    const std::vector<std::string> accepted = {
        "http://example.com",
        "https://play.google.com/store/apps/details?id=com.qel.gatecrash&hl=en",
        "HTTPS://Example.com/a;b'c\"d$(e)`f`|g",
        "hTtP://[::1]:8080/x#frag",
    };
    for (const auto& url : accepted)
        EXPECT_TRUE(Application::OpenURL(url)) << url;
    // Compares text and order, so a launcher call with a normalized, quoted or split URL would
    // fail here.
    EXPECT_EQ(launched, accepted);
    EXPECT_TRUE(logs.Lines().empty());
}

TEST_F(ApplicationTest, RefusesEverythingElseWithALogLine) {
    // The cases cover other schemes, option-like text, a missing host, and spaces or control
    // characters. The string with a NUL needs its explicit length of 21 (18 + 1 + 2), since a
    // plain literal would end at the NUL and become an acceptable URL.
    const std::vector<std::string> refused = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "-x",
        "--help",
        "",
        "http://",
        "https:///etc/passwd",
        "ftp://example.com",
        "example.com",
        "http://exa mple.com",
        "https://example.com\n--new-window",
        "http://example.com\t",
        std::string("http://example.com\0/x", 21),
        "http://example.com/\x7f",
        " http://a.b",
    };
    for (const auto& url : refused) {
        // Lines from the previous URL would otherwise be counted against this one.
        logs.Clear();
        EXPECT_FALSE(Application::OpenURL(url)) << url;
        // ASSERT, not EXPECT, because the next line reads element 0.
        ASSERT_EQ(logs.Lines().size(), 1u) << url;
        // One refused URL contains a newline. Writing it raw would let the URL forge a second log
        // line.
        EXPECT_EQ(logs.Lines()[0].text.find('\n'), std::string::npos);
    }
    EXPECT_TRUE(launched.empty());
}

TEST_F(ApplicationTest, ReportsWhatTheLauncherAnswers) {
    // Replaces the fixture's launcher, so launched stays empty in this test.
    Application::SetUrlLauncher([](const std::string&) { return false; });
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
}

TEST_F(ApplicationTest, DataFolderFollowsOverrideThenEnvironmentThenXdgThenHome) {
    testing::TempFolder root;
    const auto home = root / "home";
    const auto xdg = root / "xdg";
    const auto variable = root / "env";
    const auto command = root / "command";
    // Lists each variable that the setenv calls below change, and puts HOME in the temporary
    // folder so that no real user folder is touched.
    const testing::ScopedEnvironment environment{
        {"HOME", home.string()}, {"XDG_DATA_HOME", std::nullopt}, {"GATECRASH_DATA", std::nullopt}};

    // From here each step adds a stronger source and leaves the weaker ones set, so each answer
    // proves precedence and not just that the source is read.
    EXPECT_EQ(Application::DataFolder(), home / ".local/share/gatecrash");
    // A relative XDG_DATA_HOME counts as unset, so the answer stays under HOME.
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(Application::DataFolder(), home / ".local/share/gatecrash");
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    EXPECT_EQ(Application::DataFolder(), xdg / "gatecrash");
    setenv("GATECRASH_DATA", variable.c_str(), 1);
    // GATECRASH_DATA names the folder itself, while the XDG path gets "gatecrash" appended.
    EXPECT_EQ(Application::DataFolder(), variable);
    Application::SetDataFolderOverride(command);
    EXPECT_EQ(Application::DataFolder(), command);
    EXPECT_EQ(Application::PrefsFile(), command / "prefs.db");

    // Nothing in the test creates these folders. They exist because DataFolder makes the folder it
    // answers.
    for (const auto& folder : {home / ".local/share/gatecrash", xdg / "gatecrash", variable, command})
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
    // An empty path removes the override, and the environment variable, still set, decides again.
    Application::SetDataFolderOverride({});
    EXPECT_EQ(Application::DataFolder(), variable);
    EXPECT_EQ(Application::ProductName(), "Gatecrash");
}

TEST_F(ApplicationTest, ReachabilityComesFromTheProbe) {
    Application::SetReachabilityProbe([] { return NetworkReachability::NotReachable; });
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
    // The second probe must take effect at once, so an answer kept from the first would fail.
    Application::SetReachabilityProbe([] { return NetworkReachability::ReachableViaCarrier; });
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaCarrier);
}

TEST(NetworkRoutesTest, FindsUsableDefaultRoutesOnly) {
    // Only wlan0 has a zero destination and mask together with flags 0003. The eth0 row has a real
    // destination, down0 has flags 0002 without the lowest bit, blocked0 has 0201 with the extra
    // 0200, and the broken row is too short to parse and must be skipped.
    const std::string ipv4 =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
        "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
        "down0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n"
        "blocked0\t00000000\t00000000\t0201\t0\t0\t0\t00000000\t0\t0\t0\n"
        "wlan0\t00000000\t010200C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
        "broken\tzz\n";
    // Here the flags are the last number before the name. The eth0 row has a prefix length of 40,
    // lo has length 00 but flags 00200200, and rmnet0 has length 00 with flags 00000003, so rmnet0
    // alone qualifies.
    const std::string ipv6 = "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
                             "00000000000000000000000000000000 00000100 00000002 00000000 00000001 eth0\n"
                             "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                             "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200 lo\n"
                             "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                             "fe800000000000000000000000000001 00000400 00000002 00000000 00000003 rmnet0\n";
    // IPv4 interfaces come before IPv6 ones.
    EXPECT_EQ(NetworkRoutes::DefaultRouteInterfaces(ipv4, ipv6),
              (std::vector<std::string>{"wlan0", "rmnet0"}));
    // Cutting the table just before wlan0 leaves the header and the three unusable rows.
    EXPECT_TRUE(NetworkRoutes::DefaultRouteInterfaces(ipv4.substr(0, ipv4.find("wlan0")), "").empty());
    EXPECT_TRUE(NetworkRoutes::DefaultRouteInterfaces("", "").empty());
}

TEST(NetworkRoutesTest, MobileDataInterfacesCountAsTheCarrier) {
    // The interface name alone decides, and wwan0 and wlan0 differ by one letter yet fall on
    // different sides.
    EXPECT_EQ(NetworkRoutes::ReachabilityVia("rmnet_data0"), NetworkReachability::ReachableViaCarrier);
    EXPECT_EQ(NetworkRoutes::ReachabilityVia("wwan0"), NetworkReachability::ReachableViaCarrier);
    EXPECT_EQ(NetworkRoutes::ReachabilityVia("wlan0"), NetworkReachability::ReachableViaLocalArea);
    EXPECT_EQ(NetworkRoutes::ReachabilityVia("eth0"), NetworkReachability::ReachableViaLocalArea);
}

} // namespace
} // namespace gatecrash::platform
