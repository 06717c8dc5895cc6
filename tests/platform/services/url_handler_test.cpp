/*
 * Feeds a table of addresses to the logging URL handler and checks its answer for each, then looks
 * in the captured log for one accepted address at Info and one refused address at Warning.
 */
#include "platform/services/url/url_handler.hpp"

#include <gtest/gtest.h>

#include "platform/base/log.hpp"
#include "support/engine_fixture.hpp"

namespace tricircuit::testing {
namespace {

TEST(UrlHandlerTest, OnlyPlainWebAddressesAreOpened) {
    struct Case {
        const char* address;
        bool open;
    };
    // Besides other schemes, the refused rows cover an empty host, a space or newline inside the
    // address, a leading dash and an upper-case scheme.
    const Case cases[] = {
        {"https://tricircuit.example/store", true},
        {"http://tricircuit.example", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://a.example/ x", false},
        {"https://a.example/\n--option", false},
        {"-https://a.example", false},
        {"HTTPS://a.example", false},
        {"", false},
    };
    engine::Log::SetConsole(false);
    // Drops earlier lines, so the Contains checks below cannot match another test's output.
    engine::Log::ResetCapture();
    engine::LoggingUrlHandler handler;
    for (const Case& c : cases) EXPECT_EQ(handler.Open(c.address), c.open) << c.address;
    EXPECT_TRUE(engine::Log::Contains("Open URL: https://tricircuit.example/store", engine::LogLevel::Info));
    EXPECT_TRUE(engine::Log::Contains("Refusing to open 'file:///etc/passwd'", engine::LogLevel::Warning));
    engine::Log::SetConsole(true);
}

}  // namespace
}  // namespace tricircuit::testing
