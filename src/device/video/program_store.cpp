/*
 * Stores linked GL programs as files and gives them back to the driver in a later run. Keep writes
 * and Load reads the same path, a hash of the driver's strings and the source. An empty m_folder
 * is the off switch: the constructor leaves it so when it gets no folder or the driver lists no
 * binary formats, and both methods then return at once.
 */
#include "device/video/program_store.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/crypto/md5.h"
#include "platform/files.h"

#include <algorithm>
#include <cstdlib>

namespace {

std::string DriverString(GLenum name)
{
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

} // namespace

std::string ProgramStoreFolder()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && *cache)
        return std::string(cache) + "/zelvo/programs";
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) + "/.cache/zelvo/programs" : "";
}

ProgramStore::ProgramStore(std::string folder)
{
    GLint count = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &count);
    if (folder.empty() || count <= 0)
        return;
    m_formats.resize(static_cast<size_t>(count));
    glGetIntegerv(GL_PROGRAM_BINARY_FORMATS, m_formats.data());
    m_folder = std::move(folder);
    m_driver = DriverString(GL_VENDOR) + '\n' + DriverString(GL_RENDERER) + '\n' + DriverString(GL_VERSION) + '\n';
}

std::string ProgramStore::PathOf(std::string_view source) const
{
    // The driver's strings are hashed with the source, so after a driver update the old files are
    // no longer found.
    return m_folder + '/' + Md5HexString(m_driver + std::string(source)) + ".bin";
}

bool ProgramStore::Load(GLuint program, std::string_view source) const
{
    if (m_folder.empty())
        return false;
    const std::optional<Bytes> file = ReadWholeFile(PathOf(source));
    if (!file)
        return false;
    ByteReader in(*file);
    const auto format = static_cast<GLint>(in.ReadU32());
    const ByteSpan binary = in.ReadBytes(in.Remaining());
    // A file shorter than its four-byte format word, one with nothing after it, or a format this
    // driver does not list is turned away before GL sees it.
    if (in.Failed() || binary.empty() || std::ranges::find(m_formats, format) == m_formats.end())
        return false;
    glProgramBinary(program, static_cast<GLenum>(format), binary.data(), static_cast<GLsizei>(binary.size()));
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked == GL_TRUE;
}

void ProgramStore::Keep(GLuint program, std::string_view source) const
{
    if (m_folder.empty())
        return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0)
        return;
    Bytes binary(static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, binary.data());
    if (written <= 0 || !MakeFolder(m_folder))
        return;
    // The driver may write less than the length it announced, and the unused tail must not reach
    // the file.
    binary.resize(static_cast<size_t>(written));
    ByteWriter out;
    out.WriteU32(format);
    out.WriteBytes(binary);
    WriteWholeFile(PathOf(source), out.Data());
}
