/*
 * Opens content files through the resource manager and holds the one stream in use. A new Open
 * replaces the earlier stream even if the new file is missing.
 */
#include "engine/core/resources/file_stream.h"

#include "base/encoding.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/text/local_text.h"
#include "platform/exception.h"

CFileStream::CFileStream(std::string_view name)
{
    if (!Open(name, kWholeFile))
        throw VAppException(GetLocalText("파일을 열 수 없습니다."_ko));
}

VStream* CFileStream::Open(std::string_view name, int bufferSize)
{
    m_stream = Resources().OpenFile(name, bufferSize);
    // The stream stays owned here, so this pointer ends with the next Open or Close.
    return m_stream.get();
}

void CFileStream::Seek(int offset, SeekOrigin origin)
{
    if (m_stream)
        m_stream->Seek(offset, origin);
}
