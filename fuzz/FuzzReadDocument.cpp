/*
 * Checks the document reader on arbitrary bytes. Bytes that do not parse just return false. A
 * parsed document must have a space count within 1..MaxSpaces and a valid current space. Every
 * object array must stay within its capacity, with each record in a valid space. The document must
 * also read back identical after writing, and any broken rule aborts.
 */
#include "fuzz/FuzzReadDocument.h"

#include "document/file/DocumentFile.h"

#include <cstdio>
#include <cstdlib>

namespace kurvex::fuzz {

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "document reader check failed: %s\n", what);
    std::abort();
}

} // namespace

bool CheckReadDocument(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Document doc;
    if (!ParseDocument(bytes, doc).ok)
        return false;
    if (doc.spaceCount() < 1 || doc.spaceCount() > MaxSpaces || !doc.spaces.Valid(doc.currentSpace))
        Fail("spaces");
    // Checks one object array: no more records than its capacity, and each record's space valid.
    auto inRange = [&](const auto& array, int capacity) {
        if (array.Count() > capacity)
            Fail("capacity");
        for (const auto& record : array)
            if (!doc.spaces.Valid(record.space))
                Fail("object space");
    };
    inRange(doc.functions, MaxFunctions);
    inRange(doc.points, MaxPoints);
    inRange(doc.labels, MaxLabels);
    inRange(doc.regions, MaxRegions);
    Document back;
    if (!ParseDocument(DocumentBytes(doc), back).ok)
        Fail("a written document does not read back");
    // The header text and each function's legacySpare are copied from the original, so the
    // comparison leaves them out; functions are indexed from 1.
    back.info.headerText = doc.info.headerText;
    for (int i = 1; i <= back.functionCount(); ++i)
        back.functions[i].legacySpare = doc.functions[i].legacySpare;
    if (!SameContent(back, doc))
        Fail("a written document reads back different");
    return true;
}

} // namespace kurvex::fuzz
