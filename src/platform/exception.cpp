/*
 * Shows the error, then ends the process without running destructors or exit handlers.
 */
#include "platform/exception.h"

#include "platform/message_box.h"

#include <cstdlib>

void VException::ShowFatal() const
{
    ShowMessageBox(what(), "Zelvo");
    std::_Exit(EXIT_FAILURE);
}
