// Times the document at full capacity: writing and reading it, undoing and
// redoing 254 commands, and deleting a space that holds 255 objects of each
// kind (with its undo). Prints milliseconds per operation.
//   kurvex-bench-document          a few rounds
//   kurvex-bench-document --long   ten times the rounds

#include "document/file/DocumentFile.h"
#include "document/file/LabelText.h"
#include "document/model/UndoStack.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>

using namespace kurvex;

namespace {

/// 255 spaces, 1000 objects of each kind (255 of each in space 1), 255 parameters.
Document FullDocument()
{
    // The full document is assembled by appending records straight into its lists rather than
    // through the Add commands, so nothing here goes onto the undo stack.
    Document doc;
    // The spaces are cleared first so that the loop leaves exactly MaxSpaces of them and nothing
    // else.
    doc.spaces.Clear();
    for (int s = 1; s <= MaxSpaces; ++s) {
        SpaceRecord space;
        space.name = QStringLiteral("Khong gian %1").arg(s);
        doc.spaces.Append(space);
    }
    for (int i = 0; i < MaxFunctions; ++i) {
        // The first MaxObjectsPerSpace objects of each kind go to space 1 and the rest cycle over
        // spaces 2 to MaxSpaces; with MaxSpaces 255, i = 300 gives 300 % 254 + 2 = 48.
        const int space = i < MaxObjectsPerSpace ? 1 : i % (MaxSpaces - 1) + 2;
        FunctionRecord f;
        f.space = space;
        f.formula = QStringLiteral("sin(x)*x^2-%1/(x+1)").arg(i);
        doc.functions.Append(f);
        doc.points.Append(PointRecord{space, i * 0.5, -i / 3.0, QStringLiteral("P%1").arg(i)});
        LabelRecord l;
        l.space = space;
        l.text = StoreLabelText(QStringLiteral("Nhãn số %1: đồ thị hàm số").arg(i));
        doc.labels.Append(l);
        RegionRecord g;
        g.space = space;
        g.formula1 = f.formula;
        doc.regions.Append(g);
    }
    // Cleared for the same reason as the spaces, so that exactly MaxParameters parameters follow.
    doc.parameters.Clear();
    for (int i = 1; i <= MaxParameters; ++i)
        doc.parameters.Append(ParameterRecord{QStringLiteral("p%1").arg(i), double(i), {}, -1, 1});
    // Called once, after every append, because the loops above bypassed the commands.
    RecountObjects(doc);
    return doc;
}

/// Runs `body` `rounds` times (after `prepare` each time, untimed) and
/// prints the mean and the worst time in milliseconds.
void Measure(const char* what, int rounds, const std::function<void()>& prepare, const std::function<void()>& body)
{
    // The prepare step runs outside the timed window, so only the body counts toward the mean and
    // the worst time; rounds is 10 or 100, never zero.
    double total = 0;
    double worst = 0;
    for (int r = 0; r < rounds; ++r) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        body();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        total += ms;
        worst = std::max(worst, ms);
    }
    std::printf("%-48s mean %8.2f ms   worst %8.2f ms   (%d rounds)\n", what, total / rounds, worst, rounds);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool longRun = argc > 1 && std::strcmp(argv[1], "--long") == 0;
    const int rounds = longRun ? 100 : 10;
    // QTemporaryDir deletes its directory when it is destroyed, so the written file disappears
    // when main returns.
    QTemporaryDir dir;
    const QString path = dir.filePath("full.dths");
    const Document full = FullDocument();
    Document doc;

    // Each round first copies the prepared document into doc, untimed, so every write starts from
    // the same content.
    Measure("write a full document (file, fsync)", rounds, [&] { doc = full; },
            [&] { WriteDocument(doc, path, true); });
    // This is the size of the file the last write round left.
    std::printf("  file size: %lld bytes\n", static_cast<long long>(QFileInfo(path).size()));
    // This reads the file the write measurement left, so it must stay after that measurement.
    Measure("read a full document", rounds, [] {}, [&] {
        Document read;
        if (!ReadDocumentFile(path, read).ok)
            std::printf("read failed\n");
    });

    // The untimed prepare step fills the undo history with MaxUndoEntries undoable point moves,
    // shifting each x by 1 so that every command changes something.
    Measure("254 commands undone then redone", rounds,
            [&] {
                doc = full;
                for (int i = 1; i <= MaxUndoEntries; ++i) {
                    PointRecord p = doc.points[i];
                    p.x += 1;
                    ReplacePoint(doc, i, p, true);
                }
            },
            [&] {
                // Undo runs until it returns false, which empties the history, and Redo then
                // replays every entry.
                while (Undo(doc)) {
                }
                while (Redo(doc)) {
                }
            });
    Measure("delete a space holding 255 objects of each kind", rounds,
            [&] {
                doc = full;
                // Space 1 is made current because it holds MaxObjectsPerSpace objects of each
                // kind.
                doc.currentSpace = 1;
            },
            [&] { DeleteSpaceCommand(doc); });
    // The deletion happens in the untimed prepare step, so only the Undo that restores the space
    // is measured.
    Measure("  ... and undo that deletion", rounds,
            [&] {
                doc = full;
                doc.currentSpace = 1;
                DeleteSpaceCommand(doc);
            },
            [&] { Undo(doc); });
    return 0;
}
