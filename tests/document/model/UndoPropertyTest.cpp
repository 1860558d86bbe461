// The history as a whole: random sequences of commands of every kind, undone
// and redone at random, against a model that keeps a copy of the document
// after each command. Every undo must give back the copy before the command,
// every redo the copy after it, and "saved" must hold exactly when the
// document equals the one last saved.

#include "tests/document/DocumentSamples.h"

#include "document/model/UndoStack.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace kurvex;

namespace {

/// Three spaces, a few objects of every kind in each, two parameters.
Document Start()
{
    Document doc;
    // Spaces two and three are appended straight to the array rather than through AddSpace.
    doc.spaces.Append(SpaceRecord{{}, QStringLiteral("Hai")});
    doc.spaces.Append(SpaceRecord{{}, QStringLiteral("Ba")});
    for (int s = 1; s <= 3; ++s) {
        for (int k = 0; k < 3; ++k) {
            FunctionRecord f;
            f.space = s;
            f.formula = QStringLiteral("x^%1+%2").arg(k + 1).arg(s);
            doc.functions.Append(f);
            doc.points.Append(PointRecord{s, double(s), double(k), QStringLiteral("P%1%2").arg(s).arg(k)});
            LabelRecord l;
            l.space = s;
            // Label text goes through StoreLabelText before it is set on the record.
            l.text = StoreLabelText(QStringLiteral("nhãn %1.%2").arg(s).arg(k));
            doc.labels.Append(l);
            RegionRecord g;
            g.space = s;
            g.formula1 = f.formula;
            doc.regions.Append(g);
        }
    }
    doc.parameters.Append(ParameterRecord{QStringLiteral("a"), 2});
    doc.currentSpace = 2;
    // The arrays were filled directly, so the per-space counts are recounted here; without it
    // ExpectConsistent would fail on the first step.
    RecountObjects(doc);
    // Marking saved makes saved() true at the start, matching savedCopy taken from this document
    // in the test.
    MarkSaved(doc);
    return doc;
}

// The four object kinds the commands pick among; AnyKind indexes this with Pick(0, 3).
const ObjectKind Kinds[] = {ObjectKind::Function, ObjectKind::Point, ObjectKind::Label, ObjectKind::Region};

/// The counts, spaces and current space a document must always keep.
void ExpectConsistent(const Document& doc)
{
    ASSERT_GE(doc.spaceCount(), 1);
    ASSERT_TRUE(doc.spaces.Valid(doc.currentSpace));
    // Recounting a copy and comparing its spaces with the original shows whether each command kept
    // every space's object counts up to date.
    Document recounted = doc;
    RecountObjects(recounted);
    EXPECT_TRUE(recounted.spaces == doc.spaces) << "per-space counts out of date";
    // Every object must name an existing space, so removing or moving a space must have renumbered
    // or removed the objects in it.
    auto spacesValid = [&](const auto& array) {
        for (const auto& object : array)
            EXPECT_TRUE(doc.spaces.Valid(object.space));
    };
    spacesValid(doc.functions);
    spacesValid(doc.points);
    spacesValid(doc.labels);
    spacesValid(doc.regions);
}

class RandomCommands {
public:
    // Seeded, so each seed replays the same commands and a failure can be repeated from the seed
    // in the trace.
    explicit RandomCommands(unsigned seed) : m_random(seed) {}

    // Inclusive at both ends: Pick(1, count) yields any valid index.
    int Pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(m_random); }
    ObjectKind AnyKind() { return Kinds[Pick(0, 3)]; }
    int AnySpace(const Document& doc) { return Pick(1, doc.spaceCount()); }

    /// Runs one random command on the document; returns its name.
    std::string Run(Document& doc)
    {
        const ObjectKind kind = AnyKind();
        const int count = ObjectCount(doc, kind);
        // i is 0 when the chosen kind has no objects; the cases below then skip the commands that
        // need one.
        const int i = count > 0 ? Pick(1, count) : 0;
        const int s = AnySpace(doc);
        // Nineteen outcomes: 0 and 1 add and 3 and 4 delete, so additions and deletions come up
        // twice as often as the others, and 18 falls to the default.
        switch (Pick(0, 18)) {
        case 0:
        case 1: {
            // Additions are frequent so that the arrays do not run dry.
            const int n = Pick(0, 999);
            switch (kind) {
            case ObjectKind::Function: {
                FunctionRecord f;
                f.space = s;
                f.formula = QStringLiteral("x+%1").arg(n);
                // The result is ignored: a refused add must leave the undo count and content
                // unchanged, which the test checks.
                AddFunction(doc, f, true);
                break;
            }
            case ObjectKind::Point: AddPoint(doc, PointRecord{s, double(n), 1, QStringLiteral("Q")}, true); break;
            case ObjectKind::Label: {
                LabelRecord l;
                l.space = s;
                l.rotation = n % 360;
                AddLabel(doc, l, true);
                break;
            }
            case ObjectKind::Region: {
                RegionRecord g;
                g.space = s;
                g.rangeTo = n;
                AddRegion(doc, g, true);
                break;
            }
            }
            return "add";
        }
        case 2: {
            // An edit; now and then one that changes nothing, or moves the object.
            const bool same = Pick(0, 4) == 0;
            const bool move = Pick(0, 3) == 0;
            const int n = Pick(0, 999);
            switch (kind) {
            case ObjectKind::Function:
                if (i) {
                    FunctionRecord f = doc.functions[i];
                    if (!same) f.formula = QStringLiteral("sin(x)+%1").arg(n);
                    if (move) f.space = s;
                    // Replace is called even with an unchanged record; the test accepts either no
                    // entry with no change or exactly one entry.
                    ReplaceFunction(doc, i, f, true);
                }
                break;
            case ObjectKind::Point:
                if (i) {
                    PointRecord p = doc.points[i];
                    if (!same) p.x = n;
                    if (move) p.space = s;
                    ReplacePoint(doc, i, p, true);
                }
                break;
            case ObjectKind::Label:
                if (i) {
                    LabelRecord l = doc.labels[i];
                    if (!same) l.textColour = n;
                    if (move) l.space = s;
                    ReplaceLabel(doc, i, l, true);
                }
                break;
            case ObjectKind::Region:
                if (i) {
                    RegionRecord g = doc.regions[i];
                    if (!same) g.solid = 1 - g.solid;
                    if (move) g.space = s;
                    ReplaceRegion(doc, i, g, true);
                }
                break;
            }
            return "edit";
        }
        case 3:
        case 4:
            if (i)
                DeleteObjectCommand(doc, kind, i);
            return "delete";
        case 5:
            if (i)
                BringToFrontCommand(doc, kind, i);
            return "bring to front";
        case 6:
            if (i)
                SendToBackCommand(doc, kind, i);
            return "send to back";
        case 7: {
            // Each kind is included with even odds, so the list may be empty.
            std::vector<ObjectKind> kinds;
            for (ObjectKind k : Kinds)
                if (Pick(0, 1))
                    kinds.push_back(k);
            DeleteGroupCommand(doc, kinds);
            return "delete group";
        }
        case 8:
            if (i)
                MoveObjectToSpace(doc, kind, i, s);
            return "move to space";
        case 9:
            if (i)
                CopyObjectToSpace(doc, kind, i, s);
            return "copy to space";
        case 10:
            AddSpace(doc);
            return "add space";
        case 11: {
            // The entry is pushed before the space's fields change, since the edit in place
            // records nothing itself; undo must then give back the old name and zoom level.
            PushUndo(doc, 14, -1);
            doc.current().name = QStringLiteral("Sửa %1").arg(Pick(0, 99));
            doc.current().zoomLevel = Pick(0, 24);
            return "edit space";
        }
        case 12:
            DeleteSpaceCommand(doc);
            return "delete space";
        case 13:
            DuplicateSpaceCommand(doc);
            return "duplicate space";
        case 14:
            // Moves the current space one step up or down.
            MoveSpaceCommand(doc, Pick(0, 1) ? 1 : -1);
            return "move space";
        case 15:
            // Names are single letters from b to v ('b' plus 0 to 20), so a name may be added more
            // than once.
            AddParameter(doc, ParameterRecord{QString(QChar('b' + Pick(0, 20))), double(Pick(0, 9))}, true);
            return "add parameter";
        case 16:
            if (doc.parameterCount() > 0) {
                const int p = Pick(1, doc.parameterCount());
                ParameterRecord r = doc.parameters[p];
                r.value = Pick(0, 9);
                ReplaceParameter(doc, p, r, true);
            }
            return "edit parameter";
        case 17:
            if (doc.parameterCount() > 0)
                RemoveParameter(doc, Pick(1, doc.parameterCount()), true);
            return "remove parameter";
        default: {
            // Outcome 18 changes the document properties: decimals 0 to 6 and the point-name flag.
            DocumentInfo info = doc.info;
            info.decimals = Pick(0, 6);
            info.showPointNames = Pick(0, 1);
            ChangeInfo(doc, info, true);
            return "properties";
        }
        }
    }

private:
    std::mt19937 m_random;
};

} // namespace

TEST(UndoHistory, RandomCommandsUndoAndRedoExactlyAndSavedTellsTheTruth)
{
    // Each of the 150 seeds starts from its own fresh Start document.
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomCommands commands(seed);
        Document doc = Start();
        const Document first = doc;
        // savedCopy follows each MarkSaved, so saved() can be compared with content equality after
        // every step.
        Document savedCopy = doc;
        // undoModel[k] is the document before the k-th command still on the
        // undo stack; redoModel the documents after the undone ones, latest last.
        std::vector<Document> undoModel;
        std::vector<Document> redoModel;
        std::vector<std::string> done;    // the commands on the undo stack, for messages
        std::vector<std::string> undone;  // and those on the redo stack

        // Each of the 20 to 70 steps picks an action: 0 to 5 run a command, 6 and 7 undo, 8 redoes
        // and 9 saves.
        const int steps = commands.Pick(20, 70);
        for (int step = 0; step < steps; ++step) {
            const int action = commands.Pick(0, 9);
            if (action < 6) {
                const Document before = doc;
                const int entries = doc.undoCount();
                const std::string name = commands.Run(doc);
                // A command that added one entry becomes the newest undo step and, like any new
                // command, empties the redo side.
                if (doc.undoCount() == entries + 1) {
                    undoModel.push_back(before);
                    redoModel.clear();
                    undone.clear();
                    done.push_back(name);
                } else {
                    // A command that made no entry must have left the content unchanged; any other
                    // change in the entry count fails.
                    ASSERT_EQ(doc.undoCount(), entries) << name;
                    ASSERT_TRUE(SameContent(doc, before)) << name << " changed the document without an entry";
                }
            } else if (action < 8) {
                const Document before = doc;
                // Undo must succeed exactly when the model still has a command to undo.
                ASSERT_EQ(Undo(doc), !undoModel.empty());
                if (!undoModel.empty()) {
                    // The state before the undo goes onto the redo side, and the result must equal
                    // the copy taken before that command.
                    redoModel.push_back(before);
                    ASSERT_TRUE(SameContent(doc, undoModel.back())) << "undo of " << done.back();
                    undoModel.pop_back();
                    undone.push_back(done.back());
                    done.pop_back();
                }
            } else if (action < 9) {
                const Document before = doc;
                ASSERT_EQ(Redo(doc), !redoModel.empty());
                if (!redoModel.empty()) {
                    // The state before the redo becomes the newest undo state again.
                    undoModel.push_back(before);
                    ASSERT_TRUE(SameContent(doc, redoModel.back())) << "redo of " << undone.back();
                    redoModel.pop_back();
                    done.push_back(undone.back());
                    undone.pop_back();
                }
            } else {
                MarkSaved(doc);  // as a save does
                savedCopy = doc;
            }
            // After every step of any kind, the counts stay consistent and saved() holds exactly
            // when the content equals the last saved copy.
            ExpectConsistent(doc);
            ASSERT_EQ(doc.saved(), SameContent(doc, savedCopy)) << "after step " << step;
        }

        // Redo everything, then undo everything, then redo everything again.
        while (Redo(doc)) {
        }
        // last is the state with every undone command redone, which the final redo loop must reach
        // again.
        const Document last = doc;
        // saved() is checked at each undo of the full unwinding, which may pass the saved state on
        // the way.
        while (Undo(doc))
            ASSERT_EQ(doc.saved(), SameContent(doc, savedCopy));
        // Undoing every entry must reach the Start document, from which the first command ran.
        EXPECT_TRUE(SameContent(doc, first)) << "undo all";
        while (Redo(doc))
            ASSERT_EQ(doc.saved(), SameContent(doc, savedCopy));
        EXPECT_TRUE(SameContent(doc, last)) << "redo all";
    }
}

// The user's report: five functions, one added, one deleted in the tree, two
// undos; the added one must go and the deleted one come back where it was,
// and the document be the saved one again.
TEST(UndoHistory, DeletedObjectComesBackAtItsPlace)
{
    Document doc;
    for (const char* f : {"sin(x)", "cos(x)", "tan(x)", "1/(x-1)", "x^3"}) {
        FunctionRecord r;
        r.formula = QString::fromLatin1(f);
        ASSERT_TRUE(AddFunction(doc, r, false));
    }
    // Marking saved after the five functions makes this the state saved() must return to.
    MarkSaved(doc);
    const Document opened = doc;
    FunctionRecord parabola;
    parabola.formula = QStringLiteral("x^2-4");
    ASSERT_TRUE(AddFunction(doc, parabola, true));
    // Index 3 is tan(x); the parabola was appended as index 6.
    ASSERT_TRUE(DeleteObjectCommand(doc, ObjectKind::Function, 3));
    const Document changed = doc;
    ASSERT_TRUE(Undo(doc));
    // The first undo puts tan(x) back at index 3, not at the end of the array.
    EXPECT_EQ(doc.functions[3].formula, QStringLiteral("tan(x)"));
    EXPECT_FALSE(doc.saved());
    ASSERT_TRUE(Undo(doc));
    // The second undo removes the parabola and reaches the opened document, so saved() is true
    // again.
    EXPECT_TRUE(SameContent(doc, opened));
    EXPECT_TRUE(doc.saved());
    ASSERT_TRUE(Redo(doc));
    ASSERT_TRUE(Redo(doc));
    EXPECT_TRUE(SameContent(doc, changed));
    EXPECT_FALSE(doc.saved());

    // A parameter deleted comes back at its place too.
    ASSERT_TRUE(AddParameter(doc, ParameterRecord{"k", 3}, true));
    const Document withK = doc;
    // Parameter 1 comes before k, so the undo must put it back at index 1 rather than after k.
    ASSERT_TRUE(RemoveParameter(doc, 1, true));
    ASSERT_TRUE(Undo(doc));
    EXPECT_TRUE(SameContent(doc, withK));
}

// Changes that cancel out give back the saved document, and it says so.
TEST(UndoHistory, SavedWhenChangesCancelOut)
{
    Document doc;
    MarkSaved(doc);
    ASSERT_TRUE(AddPoint(doc, PointRecord{1, 0, 0, "A"}, true));
    EXPECT_FALSE(doc.saved());
    ASSERT_TRUE(DeleteObjectCommand(doc, ObjectKind::Point, 1));
    // Add then delete leaves content equal to the saved one, so saved() is true though two entries
    // are on the undo stack.
    EXPECT_TRUE(doc.saved());
    ParameterRecord m = doc.parameters[1];
    ASSERT_TRUE(ReplaceParameter(doc, 1, m, true));  // an edit that changes nothing
    // saved() stays true because the content did not change.
    EXPECT_TRUE(doc.saved());
    m.value = 5;
    // A real change of value makes saved() false.
    ASSERT_TRUE(ReplaceParameter(doc, 1, m, true));
    EXPECT_FALSE(doc.saved());
}
