# The suites that take far longer than their executable's others, with their seconds in a cold CI run
# (the longer of the sanitizer and the ThreadSanitizer run, 8 at a time on a busy machine). They start
# before every other test, longest first, so that none of them is left running alone at the end: on a
# fresh build CTest has no times of its own and goes by cost. Remeasure when a suite grows or a new one
# runs for more than 40 s (the durations stand in the CTest output).
set(CELLREALM_SUITE_COSTS
    Parts/TourControls.EveryTouchAreaOfTheMapScreen/Activities=120
    Parts/TourControls.EveryTouchAreaOfTheMapScreen/CornerMapFeatures=120
    RunLogTest=255
    Parts/TourControls.EveryTouchAreaOfTheMapScreen/EventsAndItems=110
    JoinsPlanted.AMessageNobodyReceivesAKindNobodySendsAndAKeyWrittenApartFail=169
    JoinsPlanted.AKindOnlyNamedOrPostedToTheOtherQueueFails=145
    LoginLoop=133
    ScreenCheck.EveryWindowOverTheMap=120
    WindowedRoadTest=119
    DemoReachTest.TheForestRoadLeadsToTheSecondMap=103
    JoinsPlanted.AReceiverNobodySendsFails=100
    LoadingTest:3=91
    Tour.TheDrawnPartsOfTheMapScreen=84
    MapViewTest:1=83
    LoadingTest:2=82
    LoadingTest:1=80
    DemoReachTest.TheVillageGateBringsTheHeroDownAndUpAgain=79
    KeysAndWindowsTest.TheStorageStandsOverTheHudAndGoesWithTheBagOrEscape=77
    Soak=75
    LogOutTest.LogOutLeadsBackToTheRoleWindowOfTheSameAccount=74
    RoadTest.APersonLogsInEntersWalksAndUsesTheWindows=67
    KeysAndWindowsTest.ThePushedNoticesGoSoThatAPersonReachesTheElder=60
    LogOutTest.SwitchAccountLeadsBackToTheLoginView=53
    RefusedContentBaseTest=51
    FunctionBarRoadTest.TheUnlockedButtonsOfTheFunctionBarOpenTheirWindows=51
    Joins.NoStaleAllowances=49
    KeysAndWindowsTest.TheNewPlayerGuideShowsItsHandAndNextAndItsBarGoesWithGotIt=47
    ScreenWordsTest.EachCaptionNamesTheWindowItsButtonOpens=46
    HudOnScreenTest.TheMessageLinesReadOnABackdropClearOfTheToasts=46
    ScreenWordsTest.TheElderAndTheChatReadAsWords=46
    SceneWorld=45
    OffsetsTest=43
    KeysAndWindowsTest.NoticesOneAfterAnotherEachShowTheirWordsAndGo=43
    KeysAndWindowsTest.AWalkFromTheMapWindowLeavesNoBarBehind=43
    SceneAgain=41)
