// Static functions shared by every console screen: channel colours and
// icons, the help and interface languages with their font slots, the
// console's font styles in the style collection, module types with their
// selected-channel screens, access rights between storage save/load, the
// recorder and log saving, and patch information
// (which patch value stands for a channel's output, which port it is patched
// to, which input channel a patch value feeds).
//
// Patching is stored on the destination's side: every output port and input
// channel holds the 32-bit patch value of what feeds it, so the patch answers
// are searches over tables of patch-source parameters, read straight from
// the parameter fields. Results: 0, or 0x80000000 for failure. GUI thread
// only (the style collection and Qt's image classes have no locks).
#ifndef ORVANEGUI_ORVANEGUIHELPER_H
#define ORVANEGUI_ORVANEGUIHELPER_H

#include <QColor>
#include "OrvaneGUI/ModuleType.h"
#include <QFont>
#include <QImage>
#include <QMap>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvanePortInfo.h"
#include "OrvaneCore/PatchValue.h"
#include "klib/klib_status.h"

namespace ORVANE {

// One row of a patch table: the patch-source parameter of every port (or
// channel) of one kind, indexed at one level of its path.
struct PatchSearchEntry {
    unsigned int fieldIndex;  // of the field collection
    const char* rootName;
    const char* path;         // below the root
    unsigned int indexLevel;  // level whose index is the port or channel number
    unsigned int count;       // indices 0 to count - 1 are searched
    unsigned int categoryId;  // port or channel category reported on a match
};

class OrvaneGUIHelper {
public:
    enum ChColorType : int {
        CH_COLOR_NORMAL = 0,  // the full channel colour (thumbnails, meters, colour bars)
        CH_COLOR_PALE = 1,    // the pale tint behind icons on plates and list cells
    };
    enum ChIconType : int {
        CH_ICON_SMALL = 0,
        CH_ICON_NORMAL = 1,
        CH_ICON_LARGE = 2,
    };

    // Font style ids of the style collection: 0 to 15 fixed, 16 to 22 in the
    // face of the current help language.
    static constexpr unsigned int kFixedFontStyles = 16;
    static constexpr unsigned int kFirstLanguageFontStyle = 16;
    static constexpr unsigned int kLastLanguageFontStyle = 22;
    // The font files in the product's font folder.
    static const char kMediumFontFile[];
    static const char kBoldFontFile[];

    // The activity isEnabledAccess asks about; the three exclude one another.
    enum ACCESS_TARGET : int {
        ACCESS_SAVE_LOAD = 0,
        ACCESS_RECORDER = 1,
        ACCESS_LOG = 2,
    };

    // One search job: rows searched in order for a patch value; multi goes on
    // after the first match to learn whether there is a second.
    struct PATCH_TABLE {
        const PatchSearchEntry* entries;
        unsigned int entryCount;
        unsigned int patchValue;
        bool multi;
    };
    struct PATCH_CATEGORY_ID {
        unsigned int category;  // categoryId of the first matching row
        unsigned int id;        // index of the first match
        bool multiple;          // a second match exists (searched only with multi)
        bool found;
    };

    // -------------------------------------------------- colours and icons
    // "Blue", "Green", "Orange", "Pink", "Purple", "Red", "SkyBlue",
    // "Yellow" (exact case); any other name is grey. A bad type leaves color.
    static kerr_t getChColor(QColor& color, const QString& name, ChColorType type);
    // Loads ":/Common/ChIcon/ch_icon_<size>_<stem>" for an icon name; an
    // unknown name or bad type leaves the target unchanged, a failed load
    // leaves it empty.
    static kerr_t getChIcon(QPixmap& pixmap, const QString& name, ChIconType type);
    static kerr_t getChIcon(QImage& image, const QString& name, ChIconType type);
    // The icon with every pixel in color, its shape kept in the alpha
    // channel; pixmap unchanged on failure.
    static kerr_t getColoredChIcon(QPixmap& pixmap, const QString& name, ChIconType type, const QColor& color);
    // The 56 icon names in table order; 0.
    static kerr_t getChIconNames(QStringList& names);
    // The resource path of an icon; empty for an unknown name or bad type.
    static QString chIconPath(const QString& name, ChIconType type);

    // ------------------------------------------------ languages and fonts
    // The 30 language names; 0.
    static kerr_t getLanguages(QStringList& languages);
    // Upper-case language name to font slot.
    static QMap<QString, int> init_LanguageMap();
    // The font slot of a language (any case): mapped, else slot 1.
    static int languageFontSlot(const QString& language);
    // Registers the two font files with the font database and the fixed
    // font styles 0 to 15; 0.
    static kerr_t installFontStyles();
    // Styles 16 to 22 in the slot of the help language read from
    // "Preference/Help/Language" of "StaticSetup"; 0.
    static kerr_t setMultiLanguageFont();
    // The font of a slot at a pixel size (slots 0 to 8; others read slot 1).
    static QFont slotFont(int slot, int pixelSize);
    // One shared medium font; a call with another point size changes the
    // object every earlier caller holds.
    static const QFont& MPlusFont(int pointSize);

    // ------------------------------------------------------ module types
    // Whether the channel has the module (its module-parameter bit); false
    // for an invalid channel, a module parameter of 0xFFFFFFFF and the types
    // without a bit.
    static bool hasModule(const OrvaneChInfo& channel, unsigned int moduleType);
    // The module a screen shows; MODULE_NONE for an unknown name. For
    // "View_SelChFx" the option "_FxKind" (unsigned) decides.
    static unsigned int getModuleType(const QString& viewName, const QMap<QString, QVariant>& options);
    // The screen of a module type ("_FxKind" set for the effect kinds); both
    // outputs unchanged for a type without a screen; 0.
    static kerr_t getViewName(QString& viewName, QMap<QString, QVariant>& options, unsigned int moduleType);

    // ---------------------------------------------------- access rights
    // False without a GUI root named "GUISystem" (debug break) and for an
    // unknown target.
    static bool isEnabledAccess(ACCESS_TARGET target);
    // "Log/Progress" of the console status is not a multiple of 100.
    static bool isSavingLog();
    // A remote client holds a session (never in the editor).
    static bool isClientConnecting();

    // ---------------------------------------------------- patch values
    // n is the output number added to the channel id.
    static kerr_t getOutputPatchValue(const OrvaneChInfo& channel, unsigned int n, PatchValue& value);
    static kerr_t getEQOutputPatchValue(const OrvaneChInfo& channel, unsigned int n, PatchValue& value);
    static kerr_t getGEQOutputPatchValue(const OrvaneChInfo& channel, unsigned int n, PatchValue& value);
    static kerr_t getInsOutPatchValue(const OrvaneChInfo& channel, unsigned int n, PatchValue& value);

    // The current product's output (4 rows) or insert-out (3 rows) table.
    static kerr_t setTargetOutputPatchTable(PATCH_TABLE& table, unsigned int patchValue, bool multi);
    static kerr_t setTargetInsertOutPatchTable(PATCH_TABLE& table, unsigned int patchValue, bool multi);
    // Runs a search; the caller clears result.found first. The no-assign
    // value 0 is what every unpatched point holds, so it never matches.
    static kerr_t getPatchValueCategoryAndId(const PATCH_TABLE& table, PATCH_CATEGORY_ID& result);

    // The port a channel's output (insert output) n is patched to: category
    // 11 (no port) when none; multiple tells a second port.
    static kerr_t getOutPortInfo(const OrvaneChInfo& channel, unsigned int n, OrvanePortInfo& port);
    static kerr_t getOutPortInfo(const OrvaneChInfo& channel, unsigned int n, OrvanePortInfo& port, bool& multiple);
    static kerr_t getOutputPortInfo(const PATCH_TABLE& table, OrvanePortInfo& port, bool& multiple);
    static kerr_t getInsOutPortInfo(const OrvaneChInfo& channel, unsigned int n, OrvanePortInfo& port);
    static kerr_t getInsOutPortInfo(const OrvaneChInfo& channel, unsigned int n, OrvanePortInfo& port,
                                    bool& multiple);
    // The input channel, stereo input or effect return whose input patch
    // holds patchValue; channel unchanged when none does (pass an invalid one
    // to tell).
    static kerr_t getPatchValueToInputPatch_ChInfo(unsigned int patchValue, bool multi, OrvaneChInfo& channel,
                                                   bool& multiple);
    static kerr_t getPatchValueToInputPatch_ChInfoSingle(unsigned int patchValue, OrvaneChInfo& channel);
    static kerr_t getPatchValueToInputPatch_ChInfoMulti(unsigned int patchValue, OrvaneChInfo& channel,
                                                        bool& multiple);
    // "---" (valid) for no port; else the port's label, "+" behind it when
    // multiple; valid tells whether the current product has the port.
    static QString getOutputPortName(OrvanePortInfo port, bool& multiple, bool& valid);

    // The port category of "no port".
    static constexpr OrvanePortInfo::PortCategory PORT_NONE = OrvanePortInfo::PORT_NONE;

    // A bookmark: title ":" view name, then "&" key "=" value per option in
    // key order. No escaping: a ":" in any part makes it unreadable.
    static kerr_t encodeBookmarkInfo(QString& text, const QString& title, const QString& viewName,
                                     const QMap<QString, QVariant>& options);
    // 0x80000000 (nothing changed) unless exactly one ":"; 0x80000000 (title
    // set) without a view name. Values that are decimal ints come back as
    // int, the rest as text; options not named in the text stay.
    static kerr_t decodeBookmarkInfo(QString& title, QString& viewName, QMap<QString, QVariant>& options,
                                     const QString& text);
    // Replaces files with the help pages of language, in name order;
    // 0x80000000 for a language that is not one folder name or an unreadable
    // folder.
    static kerr_t getHelpContents(QStringList& files, const QString& language);
    // Appends the opening-splash images; 0x80000000 for an unreadable folder.
    static kerr_t getOpeningSplashContents(QStringList& files);
    // The user's lock-screen image, or a null text when there is none.
    static QString getUserLockScreen();

    static const QStringList m_languageList;
    static const QMap<QString, int> m_languageMap;

private:
    OrvaneGUIHelper() = delete;
};

}  // namespace ORVANE

#endif
