/*
 * Computes where the lamps of one channel group go, along a line or round a circle, and applies
 * those positions and one angle to a scene group. Both position functions fill every kSceneLamps
 * entry whatever N is, so lamps past N continue the pattern. PlaceLamps checks every position
 * before moving any lamp, and TurnGroup sets one of the group's three angles.
 */
#include "app/lampplacement.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/exceptions.h"
#include "scene3d/geometry/angles.h"
#include "scene3d/scene/basesceneobject.h"

TLampPositions LinePositions(const TAffineVector& Begin, const TAffineVector& End, int N)
{
    TAffineVector step;
    for (int axis = 0; axis < 3; ++axis)
        step[axis] = N > 1 ? (End[axis] - Begin[axis]) / static_cast<float>(N - 1) : End[axis] - Begin[axis];
    TLampPositions positions;
    for (int i = 0; i < kSceneLamps; ++i) {
        // Summed in double to keep rounding down across 16 steps; only the X sum is negated,
        // giving 0, -1, -2, … in the example above.
        positions[i].X = static_cast<float>(-(double{Begin.X} + i * double{step.X}));
        positions[i].Y = static_cast<float>(double{Begin.Y} + i * double{step.Y});
        positions[i].Z = static_cast<float>(double{Begin.Z} + i * double{step.Z});
    }
    return positions;
}

TLampPositions CirclePositions(const TAffineVector& Centre, float Radius, TSceneAxis Axis, int N)
{
    // A count of 0 is reachable through a scene file; 360 / 0 would put
    // every lamp at NaN.
    N = std::max(N, 1);
    TLampPositions positions;
    for (int i = 0; i < kSceneLamps; ++i) {
        // Each lamp is 360/N degrees on. For N 4 that is 0, 90, 180 and 270, then lamp 4 comes
        // back to 0, so lamps past N repeat the first N positions.
        const double a = DegreesToRadians(360.0 / N * i);
        const double along = Radius * std::cos(a);
        const double across = Radius * std::sin(a);
        TAffineVector& p = positions[i];
        switch (Axis) {
        case TSceneAxis::X:
            p = {-Centre.X, static_cast<float>(Centre.Y + across), static_cast<float>(Centre.Z + along)};
            break;
        case TSceneAxis::Y:
            p = {static_cast<float>(along - Centre.X), Centre.Y, static_cast<float>(Centre.Z + across)};
            break;
        case TSceneAxis::Z:
            p = {static_cast<float>(along - Centre.X), static_cast<float>(Centre.Y + across), Centre.Z};
            break;
        }
    }
    return positions;
}

void PlaceLamps(T3DBaseSceneObject& Group, const TLampPositions& Positions)
{
    // All sixteen are checked first, so a throw leaves the group exactly as it was.
    for (const TAffineVector& p : Positions)
        if (!std::isfinite(p.X) || !std::isfinite(p.Y) || !std::isfinite(p.Z))
            throw EInvalidOp(kNotFinite);
    for (int i = 0; i < kSceneLamps; ++i) {
        // Lamp i is child i; a missing child is skipped and its position entry goes unused.
        T3DBaseSceneObject* lamp = Group.GetChild(i);
        if (!lamp)
            continue;
        T3DCoordinates* position = lamp->Position();
        position->SetX(Positions[i].X);
        position->SetY(Positions[i].Y);
        position->SetZ(Positions[i].Z);
    }
}

void TurnGroup(T3DBaseSceneObject& Group, TSceneAxis Axis, float Degrees)
{
    if (!std::isfinite(Degrees))
        throw EInvalidOp(kNotFinite);
    switch (Axis) {
    case TSceneAxis::X:
        Group.SetPitchAngle(Degrees);
        break;
    case TSceneAxis::Y:
        Group.SetTurnAngle(Degrees);
        break;
    case TSceneAxis::Z:
        Group.SetRollAngle(Degrees);
        break;
    }
}
