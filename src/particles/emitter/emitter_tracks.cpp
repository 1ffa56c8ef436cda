/*
 * Turns a step of an emitter's clock into rotations. `TurnOf` only answers with a matrix, while
 * `Revolve` moves the caller's position and velocity and also rewrites stored axes and centres.
 * Those changes add up from call to call, so one call has to stand for one step.
 */
#include "particles/emitter/emitter_tracks.h"

namespace {

Matrix43 StepOf(const RotationTrack& track, float clock, float ticks)
{
    return AxisRotation(track.axis, track.speed.At(clock) * ticks);
}

void TurnAxes(std::vector<RotationTrack>& tracks, const Matrix43& turn)
{
    for (RotationTrack& track : tracks)
        track.axis = turn.TransformVector(track.axis);
}

} // namespace

Matrix43 EmitterTracks::TurnOf(const std::vector<RotationTrack>& tracks, float clock, float ticks)
{
    for (auto track = tracks.rbegin(); track != tracks.rend(); ++track) {
        if (track->speed.Covers(clock))
            return StepOf(*track, clock, ticks);
    }
    return {};
}

void EmitterTracks::Revolve(Vec3& position, Vec3& velocity, float clock, float ticks)
{
    const auto swing = [&](const RotationTrack& track) {
        Matrix43 turn = StepOf(track, clock, ticks);
        // Keeps the centre fixed: with turn T and centre c, a point p goes to T(p) + c - T(c),
        // which is c for p = c.
        turn.translation = track.centre - turn.TransformVector(track.centre);
        position = turn.TransformPoint(position);
        velocity = turn.TransformVector(velocity);
        return turn;
    };

    for (const RotationTrack& track : revolution) {
        if (track.speed.Covers(clock))
            TurnAxes(particleRotation, swing(track));
    }
    for (const RotationTrack& track : carriedRevolution) {
        if (!track.speed.Covers(clock))
            continue;
        const Matrix43 turn = swing(track);
        TurnAxes(orientation, turn);
        // The plain revolutions have already run in this call, so their new axes and centres count
        // from the next one.
        TurnAxes(revolution, turn);
        for (RotationTrack& carried : revolution)
            carried.centre = turn.TransformPoint(carried.centre);
    }
}
