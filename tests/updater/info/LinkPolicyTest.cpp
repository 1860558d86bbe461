/*
 * Checks that CheckLink admits only https links on one of the given hosts, and that
 * CheckInfoAddress insists on https. The table sets accepted forms (any letter case, port 443
 * written out, query and fragment) against refused ones: other schemes, bare paths, lookalike or
 * embedded hosts, user parts, other ports, whitespace and control characters.
 */
#include "updater/info/LinkPolicy.h"

#include "tests/updater/QStringPrint.h"

#include <gtest/gtest.h>

using namespace kurvex::update;

TEST(LinkPolicy, OnlyHttpsOnTheMakersHosts)
{
    const QStringList hosts = {"dl.kurvex.test", "www.kurvex.example"};
    struct Case {
        const char* link;
        bool allowed;
    };
    const Case cases[] = {
        {"https://dl.kurvex.test/Kurvex-3.9.0.exe", true},
        {"https://DL.Kurvex.TEST/Kurvex.exe", true},
        {"HTTPS://www.kurvex.example/", true},
        {"https://dl.kurvex.test:443/k.exe", true},
        {"https://dl.kurvex.test/a%20b.exe?x=1#y", true},
        {"http://dl.kurvex.test/k.exe", false},
        {"file:///etc/passwd", false},
        {"file://dl.kurvex.test/etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"xterm", false},
        {"C:\\Windows\\system32\\calc.exe", false},
        {"ftp://dl.kurvex.test/k.exe", false},
        {"https://evil.test/Kurvex.exe", false},
        {"https://dl.kurvex.test.evil.test/k.exe", false},
        {"https://evil.test/https://dl.kurvex.test/", false},
        {"https://dl.kurvex.test@evil.test/k.exe", false},
        {"https://user:pw@dl.kurvex.test/k.exe", false},
        {"https://dl.kurvex.test:8443/k.exe", false},
        {"https://dl.kurvex.test/k.exe https://evil.test", false},
        {"https://dl.kurvex.test/k\n.exe", false},
        {" https://dl.kurvex.test/k.exe", false},
        {"https:///k.exe", false},
        {"https://", false},
        {"", false},
        // A Cyrillic "е" in place of the Latin e: another host.
        {"https://dl.kurv\xD0\xB5x.test/k.exe", false},
    };
    for (const Case& c : cases) {
        // The link is printed with any failure, and the reason CheckLink gives follows a mismatch,
        // so a failing case shows why it was judged that way.
        SCOPED_TRACE(c.link);
        const LinkCheck check = CheckLink(QString::fromUtf8(c.link), hosts);
        EXPECT_EQ(check.allowed, c.allowed) << check.reason.toStdString();
        if (!check.allowed) {
            // A refusal must always come with a reason to report.
            EXPECT_FALSE(check.reason.isEmpty());
        }
    }
    // The prefix plus MaxLinkLength letters is longer than the cap, so even a listed host is
    // refused.
    EXPECT_FALSE(CheckLink("https://dl.kurvex.test/" + QString(MaxLinkLength, 'a'), hosts).allowed);
    // An empty host list admits nothing.
    EXPECT_FALSE(CheckLink("https://dl.kurvex.test/k.exe", {}).allowed);
}

TEST(LinkPolicy, InformationAddressMustBeHttps)
{
    // There is no host list here: a loopback address on another port passes, and only a missing or
    // non-https scheme is refused.
    EXPECT_TRUE(CheckInfoAddress("https://127.0.0.1:4443/updateinfo.txt").allowed);
    EXPECT_TRUE(CheckInfoAddress("https://www.kurvex.example/updateinfo.txt").allowed);
    EXPECT_FALSE(CheckInfoAddress("http://www.kurvex.example/updateinfo.txt").allowed);
    EXPECT_FALSE(CheckInfoAddress("file:///tmp/updateinfo.txt").allowed);
    EXPECT_FALSE(CheckInfoAddress("www.kurvex.example/updateinfo.txt").allowed);
}
