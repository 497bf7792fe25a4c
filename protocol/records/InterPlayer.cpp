#include "protocol/records/InterPlayer.h"

#include "protocol/records/InterGoods.h"
#include "protocol/records/InterMountState.h"
#include "protocol/records/InterSkillEntry.h"
#include "protocol/records/InterStateEntry.h"
#include "protocol/records/InterStatRecord.h"

InterPlayer::InterPlayer() = default;
InterPlayer::~InterPlayer() = default;
