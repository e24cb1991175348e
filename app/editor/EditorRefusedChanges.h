// What one side of a refused link holds that the other lacks, as "Sync"
// reports it with the refusal (the side's change bits, then the counts of
// the scenes, channel names and fader levels changed since the last
// synchronisation), and the words the connect popup names it with.
#ifndef APP_EDITOR_EDITORREFUSEDCHANGES_H
#define APP_EDITOR_EDITORREFUSEDCHANGES_H

#include <QString>
#include <QStringList>

namespace ORVANE {

struct EditorRefusedChanges {
    bool known = false;
    unsigned int changes = 0;
    unsigned int scenes = 0, names = 0, levels = 0;
    // The scenes counted, by number, as many as the record carried.
    QStringList sceneNumbers;

    // "CHANGES SCENES NAMES LEVELS [NUMBER...]"; unknown (all zero) when it
    // does not begin with four numbers.
    static EditorRefusedChanges parse(const QString& text);
    // "2 scenes (A01, B05), 1 channel name and 3 fader levels" (those of a
    // link lost counted alike); "edits made just before the link was lost"
    // or "edits" when nothing is counted.
    QString describe() const;
};

}  // namespace ORVANE

#endif
