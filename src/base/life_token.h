// Lets others watch an object, or a member of it, without owning it and without dangling.
#pragma once

#include <memory>

/// A member of the watched object. Its watchers' pointers expire with it.
class LifeToken {
public:
    LifeToken() = default;
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    /// `member` must live as long as the token.
    template <class T>
    std::weak_ptr<const T> Watch(const T& member) const
    {
        return std::shared_ptr<const T>(m_life, &member);
    }

private:
    std::shared_ptr<const char> m_life = std::make_shared<char>();
};
