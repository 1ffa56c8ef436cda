// Something that is not a model, yet is drawn in its turn by the world scene: a ball's shadow, a grid, a trail.
#pragma once

class IWorldDrawable {
public:
    virtual void Draw() = 0;

protected:
    ~IWorldDrawable() = default;
};
