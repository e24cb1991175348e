/*
 * Reads the refusal's text record into counts and scene numbers with parse, and puts them into
 * words with describe. A record that cannot be read leaves known false and every count zero, and
 * describe then falls back to its general wording.
 */
#include "EditorRefusedChanges.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include "OrvaneCore/OrvaneSyncRecord.h"

namespace ORVANE {

namespace {

QString refusedTr(const char* text) { return QCoreApplication::translate("View_EditorPopupConnect", text); }

QString refusedCount(unsigned int n, const char* one, const char* many) {
    // The singular text holds its number in words, so only the plural one has a %1 to fill.
    return n == 1 ? refusedTr(one) : refusedTr(many).arg(n);
}

}  // namespace

EditorRefusedChanges EditorRefusedChanges::parse(const QString& text) {
    EditorRefusedChanges out;
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() < 4) return out;
    unsigned int v[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].toUInt(&ok);
        // One bad number discards the whole record, so no caller sees a mix of read and default
        // counts.
        if (!ok) return EditorRefusedChanges();
    }
    out.known = true;
    out.changes = v[0];
    out.scenes = v[1];
    out.names = v[2];
    out.levels = v[3];
    // Scene numbers as the lists write them: a bank's letter and digits.
    static const QRegularExpression number(QStringLiteral("^[A-Z][0-9]{1,3}$"));
    // Words that do not look like a scene number are skipped without failing the record: "A01" is
    // kept, "a01" and "A0001" are not.
    for (int i = 4; i < parts.size(); ++i)
        if (number.match(parts[i]).hasMatch()) out.sceneNumbers << parts[i];
    return out;
}

QString EditorRefusedChanges::describe() const {
    QStringList items;
    if (scenes != 0) {
        QString named;
        if (!sceneNumbers.isEmpty()) {
            // With 5 scenes counted and A01 and B05 carried, the text is "5 scenes (A01, B05 and 3
            // more)". If the record carries as many numbers as it counts, or more, the addition is
            // left out.
            const int more = (int)scenes - sceneNumbers.size();
            named = QStringLiteral(" (") + sceneNumbers.join(QStringLiteral(", ")) +
                    (more > 0 ? refusedTr(" and %1 more").arg(more) : QString()) + QStringLiteral(")");
        }
        items << refusedCount(scenes, "1 scene", "%1 scenes") + named;
    }
    if (names != 0) items << refusedCount(names, "1 channel name", "%1 channel names");
    if (levels != 0) items << refusedCount(levels, "1 fader level", "%1 fader levels");
    // Edits the peer may lack from a link lost are counted as edits made
    // apart are; without a count, what is known is when they were made.
    if (items.isEmpty())
        return refusedTr((changes & SYNC_CHANGED_UNDELIVERED) != 0 ? "edits made just before the link was lost"
                                                                   : "edits");
    if (items.size() == 1) return items.front();
    // The last item is taken off before the join, so three items read "a, b and c".
    const QString last = items.takeLast();
    return items.join(QStringLiteral(", ")) + refusedTr(" and ") + last;
}

}  // namespace ORVANE
