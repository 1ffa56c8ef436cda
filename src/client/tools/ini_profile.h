// Text and integer values of one profile file in the game folder, by section and key (platform/profile_file.h has the
// format). The file is chosen once for every `CIniProfile` of the process; the objects themselves hold nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CIniProfile {
public:
    /// What the integer read and both writes answer when they fail: 0xFF44480D.
    static constexpr int32_t kError = -12'302'323;

    enum SelectMode {
        /// The file must be found among the content (archives or disk) first.
        kMustExist = 0,
        /// The file may be made by a later write.
        kMayBeMissing = 1,
    };

    CIniProfile() = default;
    /// Selects `name` with `kMustExist`; the result is not kept.
    explicit CIniProfile(std::string_view name) { Select(name, kMustExist); }

    /// The file `name` in the working folder becomes the selected one. False, and the selection as it was, when it must
    /// exist and no content file of that name does, or when the working folder is unknown. Any other mode behaves like
    /// `kMayBeMissing`.
    static bool Select(std::string_view name, int mode);
    /// Empty until a `Select` succeeds.
    static const std::string& SelectedPath();

    /// Empty when there is no such value or no file is selected. A stored "OCCUR_ERROR" reads as empty as well.
    std::string ReadString(std::string_view section, std::string_view key) const;
    /// `kError` when there is no such value, no file is selected, or the stored value is -3432; 0 for text that is no
    /// number.
    int32_t ReadInt(std::string_view section, std::string_view key) const;
    /// 1, or `kError`.
    int32_t WriteString(std::string_view section, std::string_view key, std::string_view value) const;
    /// Stores the decimal text. 1, or `kError`.
    int32_t WriteInt(std::string_view section, std::string_view key, int32_t value) const;
};
