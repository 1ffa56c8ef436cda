/*
 * Writes amounts of money: zel with grouped thousands before the translated unit, cookies through
 * a localised format.
 */
#include "screens/money_text.h"

#include "base/encoding.h"
#include "base/format.h"
#include "engine/core/text/local_format.h"
#include "engine/core/text/local_text.h"

std::string ZelText(int64_t amount)
{
    return FormatThousands(amount) + GetLocalText("젤"_ko);
}

std::string CookieText(int64_t amount)
{
    return FormatLocal("쿠키 %d개"_ko, amount);
}
