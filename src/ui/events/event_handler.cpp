#include "ui/events/event_handler.h"

bool FrEventHandler::Dispatch(std::string_view path, FrEvent event, const FrEventArg& arg)
{
    const FrEventMapEntry* row = m_eventMap.FindEntry(path, event);
    return !row || row->handler(arg);
}
