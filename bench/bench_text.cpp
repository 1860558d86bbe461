// The typed-text converter, the diacritic fold and the settings file, timed by
// hand. Windows convert their captions and reports each time they are shown,
// and study reports run to thousands of lines, so the converter should stay
// well under a microsecond per short text.
//
// kurvex-bench-text [--long]

#include "document/settings/Settings.h"
#include "document/text/Messages.h"
#include "document/text/VniText.h"

#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>

using namespace kurvex;

namespace {

// Times the whole loop on the steady clock and divides by repeats times itemsPerRepeat; with 2000
// repeats over the 30 messages this gives nanoseconds per character. The std::function call is
// part of the time.
double NanosecondsPer(int repeats, int itemsPerRepeat, const std::function<void()>& body)
{
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < repeats; ++r)
        body();
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / (double(repeats) * itemsPerRepeat);
}

} // namespace

int main(int argc, char** argv)
{
    const bool longRun = argc > 1 && std::strcmp(argv[1], "--long") == 0;
    const int scale = longRun ? 10 : 1;

    // The 30 composed messages are the typed input; their converted forms in shown are the input
    // of the fold, so each step is timed on the text it would really receive.
    QStringList typed;
    qsizetype characters = 0;
    for (int code = 1; code <= 30; ++code) {
        typed << ComposeTypedMessage(code);
        characters += typed.last().size();
    }
    QStringList shown;
    for (const QString& t : typed)
        shown << VniToUnicode(t);

    // Adding each result's size to a volatile keeps the calls from being removed as unused work.
    volatile qsizetype sink = 0;
    const int repeats = 2000 * scale;
    const double convert = NanosecondsPer(repeats, int(characters), [&] {
        for (const QString& t : typed)
            sink = sink + VniToUnicode(t).size();
    });
    const double fold = NanosecondsPer(repeats, int(characters), [&] {
        for (const QString& t : shown)
            sink = sink + FoldDiacritics(t).size();
    });
    const double compose = NanosecondsPer(repeats, 30, [&] {
        for (int code = 1; code <= 30; ++code)
            sink = sink + ComposeMessage(code).size();
    });

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Settings.ini"));
    Settings settings;
    // One save first, so the file exists before the loads are timed.
    SaveSetting(settings, path);
    const int fileRepeats = 2000 * scale;
    const double load = NanosecondsPer(fileRepeats, 1, [&] { LoadSetting(settings, path); });
    const double save = NanosecondsPer(fileRepeats, 1, [&] { SaveSetting(settings, path); });

    std::printf("VniToUnicode    %8.2f ns per character (%lld characters of the 30 messages)\n",
                convert, static_cast<long long>(characters));
    std::printf("FoldDiacritics  %8.2f ns per character\n", fold);
    std::printf("ComposeMessage  %8.0f ns per message\n", compose);
    std::printf("LoadSetting     %8.1f us per load\n", load / 1000.0);
    std::printf("SaveSetting     %8.1f us per save (temporary file and rename)\n", save / 1000.0);
    // Sizes only add up, so sink is never negative; testing it still makes the program read the
    // accumulated value.
    return sink < 0 ? 1 : 0;
}
