// References to the resource manager's models and textures that give themselves back.
#pragma once

#include <memory>
#include <string_view>
#include <utility>

class VModel;

struct ModelReleaser {
    void operator()(VModel* model) const;
};
using ModelRef = std::unique_ptr<VModel, ModelReleaser>;

class TextureRef {
public:
    TextureRef() = default;
    /// Stays empty if the file cannot be loaded. With an alias it is a copy, known by that name.
    explicit TextureRef(std::string_view file, std::string_view alias = {});
    TextureRef(TextureRef&& other) noexcept : m_handle(std::exchange(other.m_handle, 0)) {}
    TextureRef& operator=(TextureRef other) noexcept
    {
        std::swap(m_handle, other.m_handle);
        return *this;
    }
    ~TextureRef();

    /// 0 while it is empty.
    int Handle() const { return m_handle; }
    explicit operator bool() const { return m_handle != 0; }

private:
    int m_handle = 0;
};
