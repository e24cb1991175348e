// Info parameter addresses shared by the library item cores, below the root
// of each item's own "PresetInfo" field.
#ifndef MMSFUNC_MMSF_LIBRARYITEMIMPLCOMMON_H
#define MMSFUNC_MMSF_LIBRARYITEMIMPLCOMMON_H

namespace MMSFUNC {

struct LibraryItemImplCommon {
    static constexpr const char* ADDR_PRODUCTSERIESNAME = "Info/ProductName";
    static constexpr const char* ADDR_PRODUCTSUBNAME = "Info/ProductSubName";
    static constexpr const char* ADDR_INCLUDED_CHNUM = "Info/IncludedChNum";
    static constexpr const char* ADDR_CHTYPE = "Info/ChType";
    static constexpr const char* ADDR_CH = "Info/Ch";
    static constexpr const char* ADDR_PROTECT = "Info/Protect";
    static constexpr const char* ADDR_TITLE = "Info/Title";
    static constexpr const char* ADDR_COMMENT = "Info/Comment";
    static constexpr const char* ADDR_OWNERNAME = "Info/OwnerName";
    static constexpr const char* ADDR_CATEGORY = "Info/Category";
    static constexpr const char* ADDR_NAME = "Info/Name";
    static constexpr const char* ADDR_COLOR = "Info/Color";
    static constexpr const char* ADDR_ICON = "Info/Icon";
    static constexpr const char* ADDR_RATING = "Info/Rating";
    static constexpr const char* ADDR_TIMESTAMP_YEAR = "Info/TimeStamp/Year";
    static constexpr const char* ADDR_TIMESTAMP_MONTH = "Info/TimeStamp/Month";
    static constexpr const char* ADDR_TIMESTAMP_DAY = "Info/TimeStamp/Day";
    static constexpr const char* ADDR_TIMESTAMP_HOUR = "Info/TimeStamp/Hour";
    static constexpr const char* ADDR_TIMESTAMP_MINUTE = "Info/TimeStamp/Minute";
    static constexpr const char* ADDR_TIMESTAMP_SECOND = "Info/TimeStamp/Second";
};

// The channel-type tag and the library type of a Dante patch library.
extern const char* const CHTYPE_DANTEPATCH;
extern const char* const LIBTYPE_DANTEPATCH;

}  // namespace MMSFUNC

#endif
