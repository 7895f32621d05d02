#!/bin/sh
# Retakes the pictures of the main screen, player, settings, profile form and book store at
# phone, tablet, landscape tablet and desktop sizes: tools/layout_shots.sh [BUILD] [OUT]
# (defaults build and docs), as docs/<screen>/<what>_<size>.png.
set -e
build=${1:-build}
out=${2:-docs}
bin="$build/src/bajkolin"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for d in main player settings profile_form book_store; do mkdir -p "$out/$d"; done
opening='set DataManager.isTutorialBeenPlayed true
set DataManager.isIntroOptionActive false
wait 5
call MainPanel.OnClickCloseNewStuffPanel
call MainPanel.OnClickClosePresentBoxPopoutPanel
call MainPanel.OnClickCloseBackgroundPopoutPopoutPanel
frames 3'
for pair in phone:1080x1920@420 tablet:1536x2048@264 tablet_landscape:2048x1536@264 desktop:1920x1080@96; do
  size=${pair%%:*}
  screen=${pair#*:}
  shoot() {
    rm -rf "$data"/*
    printf '%s\n%s\n' "$opening" "$1" | "$bin" --headless --data "$data" --screen "$screen" | grep '^error' || true
  }
  shoot "screenshot $out/main/lists_$size.png
call MainPanel.TabButton7Clicked
frames 5
screenshot $out/main/achievements_$size.png
call MainPanel.TabButton6Clicked
frames 5
screenshot $out/main/books_$size.png"
  shoot "tap MainPanel.childrenObjectsInSv0[0]/Button
wait 1
screenshot $out/player/story_$size.png
tap StoryPanel.yellowPlayButton
wait 2
screenshot $out/player/playing_$size.png"
  shoot "call MainPanel.OpenProfilePanel
frames 3
screenshot $out/settings/options_$size.png
call ProfilePanel.OnClickSetActiveAllNamesPanel
frames 3
screenshot $out/settings/names_$size.png"
  shoot "call MainPanel.OpenProfilePanel
frames 3
call ProfilePanel.OnClickOpenNewProfilePanel
frames 3
screenshot $out/profile_form/new_profile_$size.png"
  shoot "call MainPanel.OnButtonClickGoToBookPanel
frames 3
screenshot $out/book_store/books_$size.png"
done
