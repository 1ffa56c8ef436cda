// The registry: named values under keys, kept for the user in the text file $XDG_CONFIG_HOME/zelvo/registry.ini.
#pragma once

#include "base/format.h"
#include "base/scan.h"

#include <optional>

/// While one lives, all accesses share one reading of the file, which is written once at the end. Other threads wait.
class RegistryBatch {
public:
    RegistryBatch();
    RegistryBatch(const RegistryBatch&) = delete;
    RegistryBatch& operator=(const RegistryBatch&) = delete;
    ~RegistryBatch();
};

/// One key. The name of a value may lead further down: "Video\Width". Case does not matter.
class VRegistryKey {
public:
    VRegistryKey() { SetPath("HKEY_CURRENT_USER\\Software\\Belharo\\Greyloft"); }

    /// A path that names no root stays under the present one.
    void SetPath(std::string_view keyPath);

    /// A number reads as its decimal digits.
    std::optional<std::string> ReadValue(std::string_view name) const;

    /// Converts the value's tokens, which control characters separate (blanks do not), and returns how many. The
    /// targets of a missing value keep their defaults.
    template <class... Targets>
    int ReadValueF(std::string_view name, std::string_view format, Targets*... targets) const
    {
        return ScanValue(name, format, {ScanTarget(targets)...});
    }

    template <class... Args>
    void WriteValueF(std::string_view name, std::string_view format, const Args&... args) const
    {
        WriteValue(name, FormatList(format, {FormatArg(args)...}));
    }

    void WriteDword(std::string_view name, uint32_t value) const { WriteValueF(name, "%u", value); }

    static std::string StorePath();

private:
    int ScanValue(std::string_view name, std::string_view format, std::initializer_list<ScanTarget> targets) const;
    void WriteValue(std::string_view name, std::string_view text) const;
    std::string FullName(std::string_view name) const;

    std::string m_root;
    std::string m_path;
};
