// Linked programs kept on the disk from one run to the next. A shader that the driver compiles has it build its library
// of the shading language's built-in functions, several megabytes, and the code of its own; a program that the driver
// handed out once is taken back without compiling anything. The driver checks what it is
// given, so a program of another driver or a damaged file is only linked from its source again.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <vector>

/// "$XDG_CACHE_HOME/zelvo/programs", or "$HOME/.cache/zelvo/programs". Empty when neither is set.
std::string ProgramStoreFolder();

class ProgramStore {
public:
    /// Keeps nothing where the driver cannot hand programs out. The context must be current.
    explicit ProgramStore(std::string folder);

    /// Loads the program that was linked from this source, and tells whether the driver took it.
    bool Load(GLuint program, std::string_view source) const;
    /// Keeps a program that has just been linked from this source.
    void Keep(GLuint program, std::string_view source) const;

    /// The file of a source, named after it and after the driver that links it.
    std::string PathOf(std::string_view source) const;

private:
    std::string m_folder;
    std::string m_driver;
    std::vector<GLint> m_formats;
};
