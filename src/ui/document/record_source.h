// Which record a number means. A panel's table names fields of one record
// type; its record source says where record n of the current scenario lies.
// The general and appearance panels share the table over typBSO with two
// sources: bso(n) and the general of appearance entry n.
#pragma once

#include "game/game_session.h"
#include "scenario/types.h"

namespace orvel::ui {

// The kinds of record an edit can change; the change signal names them.
enum class RecordKind {
    kScenario,  // hed: start year, season
    kEvent,     // evt: event flags, not-yet-appeared count
    kGaikou,
    kDaimyou,
    kGundan,
    kShiro,
    kKuni,
    kBushou,
    kTBushou,  // an appearance entry, its general included
    kKahou,
    kKanni,
};

template <class T>
struct RecordSource {
    RecordKind kind;
    int (*count)(const GameSession& session);
    const T& (*view)(const GameSession& session, int n);
    T& (*edit)(GameSession& session, int n);
};

// The sources of the current scenario, records numbered from 1.
inline constexpr RecordSource<typHED> kScenarioRecord{
    RecordKind::kScenario, [](const GameSession&) { return 1; },
    [](const GameSession& s, int) -> const typHED& { return s.CurrentScn().hed; },
    [](GameSession& s, int) -> typHED& { return s.CurrentScn().hed; }};

inline constexpr RecordSource<typEVT> kEventRecord{
    RecordKind::kEvent, [](const GameSession&) { return 1; },
    [](const GameSession& s, int) -> const typEVT& { return s.CurrentScn().evt; },
    [](GameSession& s, int) -> typEVT& { return s.CurrentScn().evt; }};

inline constexpr RecordSource<typDMO> kDaimyouRecords{
    RecordKind::kDaimyou, [](const GameSession&) { return kDaimyouCount; },
    [](const GameSession& s, int n) -> const typDMO& { return s.CurrentScn().dmo(n); },
    [](GameSession& s, int n) -> typDMO& { return s.CurrentScn().dmo(n); }};

inline constexpr RecordSource<typGND> kGundanRecords{
    RecordKind::kGundan, [](const GameSession&) { return kGundanCount; },
    [](const GameSession& s, int n) -> const typGND& { return s.CurrentScn().gnd(n); },
    [](GameSession& s, int n) -> typGND& { return s.CurrentScn().gnd(n); }};

inline constexpr RecordSource<typSRO> kShiroRecords{
    RecordKind::kShiro, [](const GameSession&) { return kShiroCount; },
    [](const GameSession& s, int n) -> const typSRO& { return s.CurrentScn().sro(n); },
    [](GameSession& s, int n) -> typSRO& { return s.CurrentScn().sro(n); }};

inline constexpr RecordSource<typKUN> kKuniRecords{
    RecordKind::kKuni, [](const GameSession&) { return kKuniCount; },
    [](const GameSession& s, int n) -> const typKUN& { return s.CurrentScn().kun(n); },
    [](GameSession& s, int n) -> typKUN& { return s.CurrentScn().kun(n); }};

inline constexpr RecordSource<typBSO> kBushouRecords{
    RecordKind::kBushou, [](const GameSession&) { return kBushouCount; },
    [](const GameSession& s, int n) -> const typBSO& { return s.CurrentScn().bso(n); },
    [](GameSession& s, int n) -> typBSO& { return s.CurrentScn().bso(n); }};

inline constexpr RecordSource<typTBS> kTBushouRecords{
    RecordKind::kTBushou, [](const GameSession& s) { return s.CurrentTik().count(); },
    [](const GameSession& s, int n) -> const typTBS& { return s.CurrentTik()(n); },
    [](GameSession& s, int n) -> typTBS& { return s.CurrentTik()(n); }};

// The general of appearance entry n: the general panel's table on the
// appearance tab.
inline constexpr RecordSource<typBSO> kTBushouGeneralRecords{
    RecordKind::kTBushou, [](const GameSession& s) { return s.CurrentTik().count(); },
    [](const GameSession& s, int n) -> const typBSO& { return s.CurrentTik()(n).general; },
    [](GameSession& s, int n) -> typBSO& { return s.CurrentTik()(n).general; }};

inline constexpr RecordSource<typKAH> kKahouRecords{
    RecordKind::kKahou, [](const GameSession&) { return kKahouCount; },
    [](const GameSession& s, int n) -> const typKAH& { return s.CurrentScn().kah(n); },
    [](GameSession& s, int n) -> typKAH& { return s.CurrentScn().kah(n); }};

inline constexpr RecordSource<typKNI> kKanniRecords{
    RecordKind::kKanni, [](const GameSession&) { return kKanniCount; },
    [](const GameSession& s, int n) -> const typKNI& { return s.CurrentScn().kni(n); },
    [](GameSession& s, int n) -> typKNI& { return s.CurrentScn().kni(n); }};

}  // namespace orvel::ui
