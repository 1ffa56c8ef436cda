// Switching the bits of a flags word.
#pragma once

template <class Word, class Mask>
constexpr void SetBits(Word& word, Mask mask)
{
    word |= static_cast<Word>(mask);
}

template <class Word, class Mask>
constexpr void ClearBits(Word& word, Mask mask)
{
    // The mask is widened before it is inverted. Inverting a 32-bit unsigned mask first would also
    // clear the upper half of a 64-bit word.
    word &= static_cast<Word>(~static_cast<Word>(mask));
}

template <class Word, class Mask>
constexpr void SetFlagBits(Word& word, Mask mask, bool on)
{
    on ? SetBits(word, mask) : ClearBits(word, mask);
}
