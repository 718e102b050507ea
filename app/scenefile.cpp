/*
 * Saves and opens a scene as one fixed-size record per channel group under the root. Saving checks
 * that the root has every group and every lamp, then builds, packs and unpacks each group's record
 * as a check. Only after that does it open the file for replacement, write all records and commit.
 * Opening reads the records in group order and applies each to the group of the same index. It
 * reports each record's visibility through Show and hands each lamp it has to Reset.
 */
#include "app/scenefile.h"

#include <array>

#include "app/lampplacement.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/recordfile.h"
#include "scene3d/scene/basesceneobject.h"

namespace {

// Whether Root holds all 16 groups of 16 lamps.
bool SceneComplete(const T3DBaseSceneObject& Root)
{
    // Only counts are checked: children past kSceneGroups or kSceneLamps are allowed and are never
    // saved.
    if (Root.GetChildCount() < kSceneGroups)
        return false;
    for (int j = 0; j < kSceneGroups; ++j)
        if (Root.GetChild(j)->GetChildCount() < kSceneLamps)
            return false;
    return true;
}

} // namespace

TSceneRecord GroupRecord(const T3DBaseSceneObject& Group)
{
    TSceneRecord record;
    record.Visible = Group.Visible();
    record.PitchAngle = Group.PitchAngle();
    record.TurnAngle = Group.TurnAngle();
    record.RollAngle = Group.RollAngle();
    for (int i = 0; i < kSceneLamps; ++i) {
        const T3DBaseSceneObject* lamp = Group.GetChild(i);
        if (!lamp)
            continue;
        // LampCount counts shown lamps, not a leading run: with lamps 0 and 2 shown it is 2, and
        // opening then shows lamps 0 and 1.
        if (lamp->Visible())
            ++record.LampCount;
        record.Positions[i] = lamp->Position()->XYZ();
    }
    return record;
}

void SaveSceneFile(const std::string& FileName, const T3DBaseSceneObject& Root)
{
    if (!SceneComplete(Root))
        throw EInvalidOperation(kSceneIncomplete);
    // Every record is made, and read back as opening reads it, before the
    // file is touched: a scene that would not open again is not written.
    std::array<TSceneRecordBytes, kSceneGroups> records;
    for (int j = 0; j < kSceneGroups; ++j) {
        records[j] = PackSceneRecord(GroupRecord(*Root.GetChild(j)));
        UnpackSceneRecord(records[j]);
    }
    TRecordFile file(FileName, kSceneRecordSize, TRecordFileMode::rfReplace);
    for (const TSceneRecordBytes& record : records)
        file.Write(record.data());
    file.Commit();
}

void OpenSceneFile(const std::string& FileName, T3DBaseSceneObject& Root, const TGroupShow& Show,
                   const TLampReset& Reset)
{
    TRecordFile file(FileName, kSceneRecordSize, TRecordFileMode::rfRead);
    for (int j = 0; j < kSceneGroups; ++j) {
        T3DBaseSceneObject* group = Root.GetChild(j);
        if (group) {
            // Angles go to zero before the read, so a read that fails leaves this group with zero
            // angles and everything else as it was.
            group->SetPitchAngle(0);
            group->SetTurnAngle(0);
            group->SetRollAngle(0);
        }
        TSceneRecordBytes bytes;
        file.Read(bytes.data());
        const TSceneRecord record = UnpackSceneRecord(bytes);
        if (group)
            group->SetVisible(record.Visible);
        Show(j, record.Visible);
        if (!group)
            continue;
        group->SetPitchAngle(record.PitchAngle);
        group->SetTurnAngle(record.TurnAngle);
        group->SetRollAngle(record.RollAngle);
        PlaceLamps(*group, record.Positions);
        for (int i = 0; i < kSceneLamps; ++i) {
            if (T3DBaseSceneObject* lamp = group->GetChild(i)) {
                lamp->SetVisible(i < record.LampCount);
                Reset(*lamp);
            }
        }
    }
}
