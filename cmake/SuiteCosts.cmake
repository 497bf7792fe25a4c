# The suites that take far longer than their executable's others, with their seconds in a cold CI run
# (the longer of the sanitizer and the ThreadSanitizer run, 8 at a time). They start before every other
# test, longest first, so that none of them is left running alone at the end: on a fresh build CTest has
# no times of its own and goes by cost. Remeasure when a suite grows or a new one runs for more than
# 30 s (the durations stand in the CTest output).
set(CELLREALM_SUITE_COSTS
    Parts/TourControls.EveryTouchAreaOfTheMapScreen/FunctionBar=200
    Parts/TourControls.EveryTouchAreaOfTheMapScreen/Shop=110
    Parts/TourControls.EveryTouchAreaOfTheMapScreen/CornerMapFeatures=80
    Parts/TourControls.EveryTouchAreaOfTheMapScreen/ActivitiesFeatures=75
    Parts/TourControls.EveryTouchAreaOfTheMapScreen/EventsAndItems=65
    Parts/TourControls.EveryTouchAreaOfTheMapScreen/ActivitiesDaily=60
    Parts/TourControls.EveryTouchAreaOfTheMapScreen/Party=45
    NothingOverWindows.NoWindowOverTheMapLetsTheMapOrTheHudOverIt=145
    HudOnScreenTest.AToastComingAtAnyFrameOfTheOnesBeforeItLiesClearOfTheStickAndTheSlots=140
    RunLogTest=136
    LoginLoop=89
    Parts/TourControls.EveryTouchAreaOfTheMapScreen/Activities=88
    Soak=79
    Parts/TourControls.EveryTouchAreaOfTheMapScreen/Others=78
    DemoReachTest.TheForestRoadLeadsToTheSecondMap=78
    ScreenCheck.EveryWindowOverTheMap=73
    NoticesOverWindowsTest.TheHallsWindowFillsItsFrameOverTheTaskPanelNoticeAndCountdown=70
    PersonReachTest.TheCountdownsLastSecondsSlideIn=67
    DemoReachTest.APressOnThreeFiguresInTheGladeOpensThePicker=65
    NoticesOverWindowsTest.TheHallsWindowStandsOverTheDisplayItLiesOn=63
    WindowedRoadTest=60
    KeysAndWindowsTest.TheStorageStandsOverTheHudAndGoesWithTheBagOrEscape=59
    PersonReachTest.TalkingOnWithTheElderOpensHisWindows=53
    DemoReachTest.TheVillageGateBringsTheHeroDownAndUpAgain=53
    PersonReachTest.TheActivityWindowsEntriesOpenTheirWindows=45
    Tour.TheDrawnPartsOfTheMapScreen=43
    PersonSweepTest.APressOnTheBagsGoodsTipReachesNothingUnderIt=42
    JoinsPlanted.AKindOnlyNamedOrPostedToTheOtherQueueFails=42
    Parts/TourControls.EveryTouchAreaOfTheMapScreen/CornerMap=40
    HudOnScreenTest.AnOlderToastKeepsOffTheLinesAndEveryToastIsReadForItsWholeTime=38
    HudOnScreenTest.TheCountdownBannerAndTheMessageLinesLieClearOfEachOther=37
    RoadTest.APersonLogsInEntersWalksAndUsesTheWindows=35
    JoinsPlanted.AReceiverNobodySendsFails=35
    JoinsPlanted.AMessageNobodyReceivesAKindNobodySendsAndAKeyWrittenApartFail=35
    HudOnScreenTest.TheBottomToastsLieClearOfTheStickAndTheShortcutSlotsFoldedAndUnfolded=33
    LogOutTest.LogOutLeadsBackToTheRoleWindowOfTheSameAccount=31
    KeysAndWindowsTest.ThePushedNoticesGoSoThatAPersonReachesTheElder=31
    HudOnScreenTest.TwoLinesComingTogetherEachStayInSightLongEnoughToRead=31)
