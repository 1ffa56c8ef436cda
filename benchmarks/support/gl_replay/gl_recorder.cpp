/*
 * Captures the GL calls made between a GlRecorder's construction and its Stop or Finish, so that
 * they can be played back straight to the driver. Static initialisers fill a table that pairs
 * libepoxy's function pointers with wrappers; the constructor swaps the wrappers in and Stop puts
 * the old pointers back. A wrapper adds a closure to the current recording, or marks it as not
 * repeatable, and then makes the real call, so the frame is still drawn while it is captured. The
 * recording is one global, and a GL context must be current when the first recorder is made.
 */
#include "benchmarks/support/gl_replay/gl_recorder.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace {

// Null unless a recording is in progress. The wrappers use it without a check, so it must be set
// before they are swapped in and cleared only after they are swapped out.
GlFrameRecording* g_recording = nullptr;

/// Every wrapped function, with the pointer that libepoxy had and the driver's own.
struct Wrapped {
    // The address of libepoxy's variable rather than its value: overwriting the variable sends
    // calls made through the epoxy names to the wrapper.
    void** pointer;
    void* wrapper;
    // Filled when a recording starts and written back by Stop. It can still be libepoxy's own
    // first-call resolver, which is why the wrappers call through their real_ pointers and not
    // through this.
    void* saved = nullptr;
};
// The table is a local static, so it is constructed by the first Register call, however early in
// static initialisation that comes.
std::vector<Wrapped>& AllWrapped()
{
    static std::vector<Wrapped> wrapped;
    return wrapped;
}

// Asks SDL for the driver's entry point, going round libepoxy. A missing function throws with its
// name here, before a wrapper could call through a null pointer in the middle of a frame.
template <class Function>
Function Real(const char* name)
{
    auto* function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
    if (!function)
        throw std::runtime_error(std::string("the driver has no ") + name);
    return function;
}

// The result is true in all cases; it exists so that a namespace-scope constant can be initialised
// with the call, which makes the registration run without anyone calling it.
template <class Function>
bool Register(void** pointer, Function wrapper)
{
    // Both types are erased here, so the compiler does not compare the wrapper's signature with
    // that of the pointer it replaces. Parameters and calling convention (EPOXY_CALLSPEC) have to
    // match by hand.
    AllWrapped().push_back({pointer, reinterpret_cast<void*>(wrapper)});
    return true;
}

// The closures are kept in call order, which replay depends on: GL calls act on the state that
// earlier ones left.
void Add(std::function<void()> call)
{
    g_recording->calls.push_back(std::move(call));
}

// Takes a count of T, not of bytes. Callers may free or reuse their memory as soon as the GL call
// returns, so a closure that kept only the pointer would replay whatever lies there later.
template <class T>
std::vector<T> Copy(const void* data, size_t count)
{
    const auto* from = static_cast<const T*>(data);
    return data ? std::vector<T>(from, from + count) : std::vector<T>();
}

} // namespace

// A call that takes only values is recorded as it is; one that points at memory keeps a copy of what it points at.
#define GL_REPEATED(name, params, args)                                                                                \
    namespace {                                                                                                        \
    decltype(epoxy_##name) real_##name;                                                                                \
    void EPOXY_CALLSPEC Record_##name params                                                                           \
    {                                                                                                                  \
        Add([=] { real_##name args; });                                                                                \
        real_##name args;                                                                                              \
    }                                                                                                                  \
    const bool registered_##name = Register(reinterpret_cast<void**>(&epoxy_##name), &Record_##name);                  \
    }

// For calls that create, delete or fill GL objects. They go through to the driver but are not
// added to the recording; clearing the flag tells the user of the recording that a replay would
// lack them.
#define GL_UNREPEATABLE(name, params, args)                                                                            \
    namespace {                                                                                                        \
    decltype(epoxy_##name) real_##name;                                                                                \
    void EPOXY_CALLSPEC Record_##name params                                                                           \
    {                                                                                                                  \
        g_recording->repeatable = false;                                                                               \
        real_##name args;                                                                                              \
    }                                                                                                                  \
    const bool registered_##name = Register(reinterpret_cast<void**>(&epoxy_##name), &Record_##name);                  \
    }

// For vector uniforms, where count is a number of vectors and perItem the floats in one:
// glUniform4fv with a count of 3 copies 3 * 4 = 12 floats.
#define GL_WITH_FLOATS(name, perItem)                                                                                  \
    namespace {                                                                                                        \
    decltype(epoxy_##name) real_##name;                                                                                \
    void EPOXY_CALLSPEC Record_##name(GLint location, GLsizei count, const GLfloat* value)                             \
    {                                                                                                                  \
        Add([location, count, copy = Copy<GLfloat>(value, static_cast<size_t>(count) * (perItem))] {                   \
            real_##name(location, count, copy.data());                                                                 \
        });                                                                                                            \
        real_##name(location, count, value);                                                                           \
    }                                                                                                                  \
    const bool registered_##name = Register(reinterpret_cast<void**>(&epoxy_##name), &Record_##name);                  \
    }

// The same for matrix uniforms, which have a transpose argument too: glUniformMatrix4x3fv with a
// count of 2 copies 2 * 12 = 24 floats.
#define GL_WITH_MATRICES(name, perItem)                                                                                \
    namespace {                                                                                                        \
    decltype(epoxy_##name) real_##name;                                                                                \
    void EPOXY_CALLSPEC Record_##name(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value)        \
    {                                                                                                                  \
        Add([location, count, transpose, copy = Copy<GLfloat>(value, static_cast<size_t>(count) * (perItem))] {        \
            real_##name(location, count, transpose, copy.data());                                                      \
        });                                                                                                            \
        real_##name(location, count, transpose, value);                                                                \
    }                                                                                                                  \
    const bool registered_##name = Register(reinterpret_cast<void**>(&epoxy_##name), &Record_##name);                  \
    }

// clang-format off
GL_REPEATED(glActiveTexture, (GLenum unit), (unit))
GL_REPEATED(glBindBuffer, (GLenum target, GLuint buffer), (target, buffer))
GL_REPEATED(glBindBufferBase, (GLenum target, GLuint index, GLuint buffer), (target, index, buffer))
GL_REPEATED(glBindFramebuffer, (GLenum target, GLuint framebuffer), (target, framebuffer))
GL_REPEATED(glBindSampler, (GLuint unit, GLuint sampler), (unit, sampler))
GL_REPEATED(glBindTexture, (GLenum target, GLuint texture), (target, texture))
GL_REPEATED(glBindVertexArray, (GLuint array), (array))
GL_REPEATED(glBlendFunc, (GLenum from, GLenum to), (from, to))
GL_REPEATED(glBlendFuncSeparate, (GLenum a, GLenum b, GLenum c, GLenum d), (a, b, c, d))
GL_REPEATED(glBlitFramebuffer, (GLint a, GLint b, GLint c, GLint d, GLint e, GLint f, GLint g, GLint h,
                                GLbitfield mask, GLenum filter), (a, b, c, d, e, f, g, h, mask, filter))
GL_REPEATED(glClear, (GLbitfield mask), (mask))
GL_REPEATED(glCullFace, (GLenum face), (face))
GL_REPEATED(glDepthFunc, (GLenum test), (test))
GL_REPEATED(glDepthMask, (GLboolean on), (on))
GL_REPEATED(glDisable, (GLenum what), (what))
GL_REPEATED(glEnable, (GLenum what), (what))
GL_REPEATED(glEnableVertexAttribArray, (GLuint index), (index))
GL_REPEATED(glFlush, (), ())
GL_REPEATED(glFrontFace, (GLenum mode), (mode))
GL_REPEATED(glGenerateMipmap, (GLenum target), (target))
GL_REPEATED(glPolygonMode, (GLenum face, GLenum mode), (face, mode))
GL_REPEATED(glPolygonOffset, (GLfloat factor, GLfloat units), (factor, units))
GL_REPEATED(glSamplerParameteri, (GLuint sampler, GLenum name, GLint value), (sampler, name, value))
GL_REPEATED(glTexParameteri, (GLenum target, GLenum name, GLint value), (target, name, value))
GL_REPEATED(glUniform1i, (GLint location, GLint x), (location, x))
GL_REPEATED(glUniform2f, (GLint location, GLfloat x, GLfloat y), (location, x, y))
GL_REPEATED(glUniform3f, (GLint location, GLfloat x, GLfloat y, GLfloat z), (location, x, y, z))
GL_REPEATED(glUseProgram, (GLuint program), (program))
GL_REPEATED(glVertexAttribIPointer, (GLuint index, GLint size, GLenum type, GLsizei stride, const void* offset),
            (index, size, type, stride, offset))
GL_REPEATED(glVertexAttribPointer, (GLuint index, GLint size, GLenum type, GLboolean normalised, GLsizei stride,
                                    const void* offset), (index, size, type, normalised, stride, offset))
GL_REPEATED(glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
GL_WITH_FLOATS(glUniform2fv, 2)
GL_WITH_FLOATS(glUniform3fv, 3)
GL_WITH_FLOATS(glUniform4fv, 4)
GL_WITH_MATRICES(glUniformMatrix4fv, 16)
GL_WITH_MATRICES(glUniformMatrix4x3fv, 12)
GL_UNREPEATABLE(glCompressedTexImage2D, (GLenum a, GLint b, GLenum c, GLsizei d, GLsizei e, GLint f, GLsizei g,
                                         const void* h), (a, b, c, d, e, f, g, h))
GL_UNREPEATABLE(glDeleteBuffers, (GLsizei count, const GLuint* names), (count, names))
GL_UNREPEATABLE(glDeleteTextures, (GLsizei count, const GLuint* names), (count, names))
GL_UNREPEATABLE(glDeleteVertexArrays, (GLsizei count, const GLuint* names), (count, names))
GL_UNREPEATABLE(glGenBuffers, (GLsizei count, GLuint* names), (count, names))
GL_UNREPEATABLE(glGenTextures, (GLsizei count, GLuint* names), (count, names))
GL_UNREPEATABLE(glGenVertexArrays, (GLsizei count, GLuint* names), (count, names))
GL_UNREPEATABLE(glTexImage2D, (GLenum a, GLint b, GLint c, GLsizei d, GLsizei e, GLint f, GLenum g, GLenum h,
                               const void* i), (a, b, c, d, e, f, g, h, i))
GL_UNREPEATABLE(glTexSubImage2D, (GLenum a, GLint b, GLint c, GLint d, GLsizei e, GLsizei f, GLenum g, GLenum h,
                                  const void* i), (a, b, c, d, e, f, g, h, i))
// clang-format on

namespace {

// Written out because the size to copy comes from the arguments in a way the macros above do not
// cover. The same goes for the next two; the draw call is here because it also counts.
decltype(epoxy_glBufferData) real_glBufferData;
void EPOXY_CALLSPEC Record_glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage)
{
    Add([=, copy = Copy<uint8_t>(data, static_cast<size_t>(size))] {
        // Null data is legal and means storage without contents. The captured pointer is only
        // tested for null at replay, never read through; without the test an empty copy would
        // stand for it.
        real_glBufferData(target, size, data ? copy.data() : nullptr, usage);
    });
    real_glBufferData(target, size, data, usage);
}

decltype(epoxy_glBufferSubData) real_glBufferSubData;
void EPOXY_CALLSPEC Record_glBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data)
{
    // The copy starts at the caller's data, and offset applies to the GL buffer alone, so it is
    // passed on unchanged.
    Add([=, copy = Copy<uint8_t>(data, static_cast<size_t>(size))] {
        real_glBufferSubData(target, offset, size, copy.data());
    });
    real_glBufferSubData(target, offset, size, data);
}

decltype(epoxy_glClearBufferfv) real_glClearBufferfv;
void EPOXY_CALLSPEC Record_glClearBufferfv(GLenum buffer, GLint drawBuffer, const GLfloat* value)
{
    // A colour clear reads four floats, a depth clear one. Copying four in both cases would read
    // past the end of a caller's single depth value.
    Add([=, copy = Copy<GLfloat>(value, buffer == GL_COLOR ? 4 : 1)] {
        real_glClearBufferfv(buffer, drawBuffer, copy.data());
    });
    real_glClearBufferfv(buffer, drawBuffer, value);
}

decltype(epoxy_glDrawElements) real_glDrawElements;
void EPOXY_CALLSPEC Record_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* offset)
{
    // The offset is kept as a bare value, which is right while an element array buffer is bound,
    // since it is then a position in that buffer. Indices in client memory would not be copied.
    Add([=] { real_glDrawElements(mode, count, type, offset); });
    // Counted while recording, not by the closure, so playing the frame again leaves the number as
    // it was.
    ++g_recording->draws;
    real_glDrawElements(mode, count, type, offset);
}

// Register returns true, so the chain does not stop early and all four are registered.
const bool registeredWithData = Register(reinterpret_cast<void**>(&epoxy_glBufferData), &Record_glBufferData) &&
                                Register(reinterpret_cast<void**>(&epoxy_glBufferSubData), &Record_glBufferSubData) &&
                                Register(reinterpret_cast<void**>(&epoxy_glClearBufferfv), &Record_glClearBufferfv) &&
                                Register(reinterpret_cast<void**>(&epoxy_glDrawElements), &Record_glDrawElements);

/// The driver's own functions, found once a context is current.
void FindRealFunctions()
{
    // The lookup runs once, and later recorders reuse the pointers. If a function is missing, the
    // exception leaves the static uninitialised, so the next recorder tries again from the start.
    static const bool found = [] {
// The name is used only with # and ##, which keep libepoxy's own macros from expanding it: the
// driver is asked for "glClear", not "epoxy_glClear". A wrapped function without a line here would
// keep a null real_ pointer and crash on its first recorded call.
#define GL_FIND(name) real_##name = Real<decltype(real_##name)>(#name)
        GL_FIND(glActiveTexture);
        GL_FIND(glBindBuffer);
        GL_FIND(glBindBufferBase);
        GL_FIND(glBindFramebuffer);
        GL_FIND(glBindSampler);
        GL_FIND(glBindTexture);
        GL_FIND(glBindVertexArray);
        GL_FIND(glBlendFunc);
        GL_FIND(glBlendFuncSeparate);
        GL_FIND(glBlitFramebuffer);
        GL_FIND(glClear);
        GL_FIND(glCullFace);
        GL_FIND(glDepthFunc);
        GL_FIND(glDepthMask);
        GL_FIND(glDisable);
        GL_FIND(glEnable);
        GL_FIND(glEnableVertexAttribArray);
        GL_FIND(glFlush);
        GL_FIND(glFrontFace);
        GL_FIND(glGenerateMipmap);
        GL_FIND(glPolygonMode);
        GL_FIND(glPolygonOffset);
        GL_FIND(glSamplerParameteri);
        GL_FIND(glTexParameteri);
        GL_FIND(glUniform1i);
        GL_FIND(glUniform2f);
        GL_FIND(glUniform3f);
        GL_FIND(glUseProgram);
        GL_FIND(glVertexAttribIPointer);
        GL_FIND(glVertexAttribPointer);
        GL_FIND(glViewport);
        GL_FIND(glUniform2fv);
        GL_FIND(glUniform3fv);
        GL_FIND(glUniform4fv);
        GL_FIND(glUniformMatrix4fv);
        GL_FIND(glUniformMatrix4x3fv);
        GL_FIND(glCompressedTexImage2D);
        GL_FIND(glDeleteBuffers);
        GL_FIND(glDeleteTextures);
        GL_FIND(glDeleteVertexArrays);
        GL_FIND(glGenBuffers);
        GL_FIND(glGenTextures);
        GL_FIND(glGenVertexArrays);
        GL_FIND(glTexImage2D);
        GL_FIND(glTexSubImage2D);
        GL_FIND(glBufferData);
        GL_FIND(glBufferSubData);
        GL_FIND(glClearBufferfv);
        GL_FIND(glDrawElements);
#undef GL_FIND
        return true;
    }();
    (void)found;
}

} // namespace

// Calls the driver directly, so a replay is not itself recorded. The closures are left unchanged,
// so it can be repeated. Object names and uniform locations are replayed as plain numbers, so the
// objects must still exist in the current context; the repeatable flag is left to the caller to
// check.
void GlFrameRecording::Play() const
{
    for (const auto& call : calls)
        call();
}

GlRecorder::GlRecorder()
{
    // A second recorder would save the wrappers as if they were the original pointers, and
    // restoring those would leave the wrappers in place for good.
    if (g_recording)
        throw std::logic_error("one recording at a time");
    // Comes first because it can throw: at this point no pointer has been swapped and g_recording
    // is still null, so a failure leaves GL calls working as before.
    FindRealFunctions();
    g_recording = new GlFrameRecording;
    // From here on GL calls are recorded. The exchange saves the old pointer in the same step as
    // it installs the wrapper.
    for (Wrapped& wrapped : AllWrapped())
        wrapped.saved = std::exchange(*wrapped.pointer, wrapped.wrapper);
}

// Can be called again after a recording has ended, when it does nothing. The recorded calls are
// discarded; Finish is the way to keep them.
void GlRecorder::Stop()
{
    if (!g_recording)
        return;
    // The pointers go back before the recording is deleted, so no wrapper can be reached through
    // libepoxy once g_recording is null.
    for (const Wrapped& wrapped : AllWrapped())
        *wrapped.pointer = wrapped.saved;
    delete std::exchange(g_recording, nullptr);
}

// Needs a recording in progress, as it reads g_recording without a check; call it at most once for
// a recorder, and not after Stop.
GlFrameRecording GlRecorder::Finish()
{
    // Moved out before Stop deletes the global, which by then holds only the emptied shell.
    GlFrameRecording recording = std::move(*g_recording);
    Stop();
    return recording;
}
