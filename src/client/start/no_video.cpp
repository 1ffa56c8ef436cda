/*
 * Ends the start with one message for the user: general advice, then a line that tells a missing
 * device plug-in from a display without OpenGL 3.3.
 */
#include "client/start/no_video.h"

#include "base/encoding.h"
#include "base/format.h"
#include "engine/core/devices/device_manager.h"
#include "engine/core/text/local_text.h"
#include "platform/exception.h"
#include "platform/files.h"

bool HasDevicePlugin()
{
    // An empty list of video devices is taken to mean that no plug-in can be used.
    return !VDeviceManager().GetVideoDeviceNames().empty();
}

void ThrowNoVideo()
{
    const std::string advice = GetLocalText(
        "다음과 같은 문제로 실행할 수 없습니다.\n\n* DirectX 8.1이상이 설치 되지 않았거나\n* 디스플레이 어댑터(비디오카드)의 드라이버가 최신 버전이 아니거나\n* 디스플레이 어댑터(비디오카드)의 성능에 문제가 있습니다.\n\n젤보 실행시 나오는 첫 화면에서 [실행문제보고]를 눌러 컴퓨터 정보를 등록하신 후,  \n젤보 홈페이지의 [고객지원->FAQ]를 읽어보시기 바랍니다."_ko);
    if (!HasDevicePlugin())
        throw VSysException(FormatList("%s\n\nThere is no usable %s in %s.", {advice, kPluginFile, ProgramFolder()}));
    throw VSysException(advice + "\n\nThere is no display with OpenGL 3.3.");
}
