#!/usr/bin/env bash
# Synthesises every sound effect and both music loops into assets/sounds/ with sox.
# Each file is named after the sound it plays; all are mono 22050 Hz 16-bit WAV.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v sox >/dev/null || { echo "make-sounds: sox is not installed" >&2; exit 1; }

out=assets/sounds
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Seeded noise and dither: the same script writes the same files.
export SOX_OPTS=-R
# Parts are made at 44100 Hz (sox plucks need it) in float, clips are written at 22050 Hz.
fmt=(-r 22050 -c 1 -b 16)
work=(-r 44100 -c 1 -e floating-point -b 32)
null=(-r 44100 -c 1 -n)

calc() { awk "BEGIN { printf \"%.4f\", $1 }"; }

# syn PART TONES [EFFECTS...]: a part made by sox's synth from TONES (one string), left with
# headroom so the effects after it do not clip.
syn() {
  local part=$1 tones=$2
  shift 2
  # shellcheck disable=SC2086
  sox "${null[@]}" "${work[@]}" "$tmp/$part.wav" synth $tones gain -6 "$@"
}

# silence PART SECONDS
silence() { sox "${null[@]}" "${work[@]}" "$tmp/$1.wav" trim 0 "$2"; }

# later PART SOURCE SECONDS: the source part, starting that much later.
later() { sox "$tmp/$2.wav" "$tmp/$1.wav" pad "$3"; }

# mix PART SOURCES...: the sources heard together (at least two).
mix() {
  local part=$1 files=()
  shift
  for p in "$@"; do files+=("$tmp/$p.wav"); done
  sox -m "${files[@]}" "$tmp/$part.wav"
}

# join PART SOURCES...: the sources one after another.
join() {
  local part=$1 files=()
  shift
  for p in "$@"; do files+=("$tmp/$p.wav"); done
  sox "${files[@]}" "$tmp/$part.wav"
}

# bell PART NOTE SECONDS: a struck chime that dies away.
bell() {
  syn "$1" "$3 sine $2 synth $3 triangle mix $2" fade l 0.003 "$3" "$(calc "$3 - 0.003")"
}

# pluck PART NOTE SECONDS: a plucked string.
pluck() { syn "$1" "$3 pluck $2" fade q 0.002 "$3" 0.03; }

# notes PART KIND STEP SECONDS NOTES...: one note of KIND (bell or pluck) every STEP seconds.
notes() {
  local part=$1 kind=$2 step=$3 length=$4 i=0 parts=()
  shift 4
  for note in "$@"; do
    "$kind" "$part-n$i" "$note" "$length"
    later "$part-d$i" "$part-n$i" "$(calc "$i * $step")"
    parts+=("$part-d$i")
    i=$((i + 1))
  done
  if [ ${#parts[@]} -eq 1 ]; then cp "$tmp/${parts[0]}.wav" "$tmp/$part.wav"; else mix "$part" "${parts[@]}"; fi
}

# publish NAME PART PEAK_DB [EFFECTS...]: the part after the effects, faded to silence at its end.
publish() {
  local name=$1 part=$2 peak=$3
  shift 3
  sox "$tmp/$part.wav" "$tmp/$part-done.wav" gain -6 "$@" fade q 0.002 reverse fade q 0.01 reverse
  write "$name" "$part-done" "$peak"
}

# write NAME PART PEAK_DB: the part as a clip file, its loudest sample at PEAK_DB.
write() { sox "$tmp/$2.wav" "${fmt[@]}" "$out/$1.wav" rate 22050 gain -n "$3"; }

effects() {
  # Sad trombone-like fall for a lost game.
  syn f1 "0.32 sawtooth G4" lowpass 1400 fade h 0.03 0.32 0.08
  syn f2 "0.32 sawtooth F#4" lowpass 1300 fade h 0.03 0.32 0.08
  syn f3 "0.32 sawtooth F4" lowpass 1200 fade h 0.03 0.32 0.08
  syn f4 "0.9 sawtooth E4:D4" tremolo 6 40 lowpass 1000 fade h 0.03 0.9 0.5
  join fail f1 f2 f3 f4
  publish fail fail -4 reverb 20

  # Two alarm beeps, repeated while the eggs sit on the line.
  syn w1 "0.12 square B5" lowpass 2500 fade h 0.01 0.12 0.03
  silence gap 0.08
  silence tail 0.18
  join warning w1 gap w1 tail
  publish warning warning -5

  # Rising "ready, go" for a new game.
  notes s1 pluck 0.11 0.4 C5 E5 G5
  bell s2 C6 0.7
  later s3 s2 0.33
  mix start s1 s3
  publish start start -3 pad 0 0.2 reverb 25

  # Explosion: filtered rumble over a falling low thump.
  syn b1 "1.2 brownnoise" lowpass 700 fade l 0.004 1.2 1.15
  syn b2 "0.6 sine 110/30" fade l 0.002 0.6 0.55
  syn b3 "0.05 whitenoise" highpass 1500 fade q 0.001 0.05 0.045
  mix bomb b1 b2 b3
  publish "bombsound(Itemboom)" bomb -2 overdrive 6 reverb 20

  # Coin drawer "ka-ching".
  syn k1 "0.03 whitenoise" highpass 3000 fade q 0.001 0.03 0.025
  notes k2 bell 0.08 0.55 B5 E6
  mix buy k1 k2
  publish BuySound buy -3 pad 0 0.15 reverb 30

  # A lifting sweep that settles on a bright chord.
  syn r1 "0.6 sine 300/1200" tremolo 12 30 fade h 0.05 0.6 0.2
  notes r2 bell 0.05 0.9 C5 E5 G5 C6
  later r3 r2 0.5
  mix revival r1 r3
  publish REVIVAL revival -3 pad 0 0.2 reverb 40

  # Tick-tock of a second, so the countdown ticks once a second.
  syn c1 "0.02 triangle 2000" highpass 800 fade q 0.001 0.02 0.018
  syn c2 "0.02 triangle 1300" highpass 600 fade q 0.001 0.02 0.018
  silence c3 0.48
  join clock c1 c3 c2 c3
  publish CLOCK clock -6

  # Bubbly pop when a panel opens or closes.
  syn showpopup "0.13 sine 350/950" fade h 0.005 0.13 0.08
  publish SHOW_POPUP showpopup -6

  # Soft whoosh of the map sliding.
  syn mapmove "0.6 pinknoise synth 0.6 sine amod 0.9" lowpass 1500 fade h 0.25 0.6 0.3
  publish MAP_MOVE mapmove -6

  # Pop and crack of a breaking egg.
  syn e1 "0.09 sine 1100/300" fade q 0.001 0.09 0.08
  syn e2 "0.05 whitenoise" highpass 2500 fade q 0.001 0.05 0.045
  mix broken e1 e2
  publish EGG_IS_BROKEN broken -3

  # Light knock of an egg touching the wall or the grid.
  syn eggtouch "0.06 sine 760/520 synth 0.06 triangle mix 1520" fade q 0.001 0.06 0.05
  publish EGGTOUCH eggtouch -9

  # A magical run up for a new colour.
  notes a1 bell 0.07 0.6 G5 B5 D6 G6
  syn a2 "0.5 sine 1500/3000" tremolo 20 60 fade h 0.1 0.5 0.3 vol 0.3
  mix addegg a1 a2
  publish ADD_EGG addegg -3 pad 0 0.2 reverb 35

  # Fanfare for a claimed achievement.
  notes h1 pluck 0.12 0.4 C5 E5 G5
  notes h2 bell 0.0 1.0 G5 C6 E6
  later h3 h2 0.36
  mix achieve h1 h3
  publish COLLECT_ACHIEVEMENT achieve -3 pad 0 0.2 reverb 35

  # Confirming "ding-ding" for an equipped character or background.
  notes setcur bell 0.1 0.4 E5 A5
  publish SET_CUR_BGR_AND_CHAR setcur -4 pad 0 0.1 reverb 20

  # Sparkling run for a character piece.
  notes p1 bell 0.05 0.35 E6 G6 B6 E7
  notes p2 bell 0.0 0.8 E5 B5 E6
  later p3 p2 0.2
  mix piece p1 p3
  publish NEW_CHARACTER_PIECE piece -3 pad 0 0.2 reverb 40

  # Pops tumbling down in pitch over a rumble, for the whole grid falling.
  local parts=() i
  for i in 0 1 2 3 4 5 6 7 8 9; do
    syn fall-p$i "0.08 sine $((1300 - i * 95))/$((400 - i * 25))" fade q 0.001 0.08 0.07
    later fall-d$i fall-p$i "$(calc "$i * 0.11 + ($i % 3) * 0.015")"
    parts+=("fall-d$i")
  done
  syn fall-r "1.4 brownnoise" lowpass 300 fade h 0.2 1.4 0.8 vol 0.5
  mix fall "${parts[@]}" fall-r
  publish ALL_EGGS_FALL_DOWN fall -3

  # Wing beats and two calls of the Pteranodon.
  syn klb-w "1.2 brownnoise synth 1.2 sine amod 4.5" lowpass 900 fade h 0.1 1.2 0.4
  syn klb-c "0.25 triangle 900:560" tremolo 30 40 lowpass 2500 fade h 0.02 0.25 0.1
  later klb-c1 klb-c 0.25
  later klb-c2 klb-c 0.65
  mix klb klb-w klb-c1 klb-c2
  publish SOUND_KLB klb -3

  # Slingshot twang and the whoosh of the shot egg.
  syn sh1 "0.3 whitenoise" highpass 500 lowpass 4000 fade h 0.04 0.3 0.24
  syn sh2 "0.09 sine 620/160" fade q 0.001 0.09 0.08
  mix shoot sh1 sh2
  publish SOUND_SHOOT shoot -4

  # Short blip of points counting up.
  syn addscore "0.05 sine A6" fade q 0.001 0.05 0.045
  publish SOUND_ADD_SCORE addscore -9

  # Combo chimes grow with the combo.
  notes combo1 bell 0.09 0.4 G5 C6
  publish SOUND_CHAR_COMBO_1 combo1 -4 pad 0 0.1 reverb 25
  notes combo2 bell 0.08 0.45 G5 C6 E6
  publish SOUND_CHAR_COMBO_2 combo2 -4 pad 0 0.1 reverb 25
  notes combo3 bell 0.07 0.5 C6 E6 G6 C7
  publish SOUND_CHAR_COMBO_3 combo3 -3 pad 0 0.15 reverb 30
  notes c5a bell 0.06 0.5 C6 E6 G6 C7 E7
  syn c5b "0.6 sine 2000/4000" tremolo 18 60 fade h 0.1 0.6 0.35 vol 0.25
  mix combo5 c5a c5b
  publish SOUND_CHAR_COMBO_5 combo5 -3 pad 0 0.2 reverb 35
  notes c7a pluck 0.06 0.5 C5 E5 G5 C6 E6 G6 C7
  notes c7b bell 0.0 1.1 C6 E6 G6
  later c7c c7b 0.42
  mix combo7 c7a c7c
  publish SOUND_CHAR_COMBO_7 combo7 -2 pad 0 0.25 reverb 45

  # Soft button click.
  syn k-a "0.025 sine 1500" fade q 0.001 0.025 0.02
  syn k-b "0.01 whitenoise" highpass 4000 fade q 0.001 0.01 0.009 vol 0.3
  mix click k-a k-b
  publish clickEffect click -10
}

# voice PART EIGHTH KIND TOKENS: a line of NOTE:EIGHTHS tokens (R rests) played as KIND.
voice() {
  local part=$1 eighth=$2 kind=$3 i=0 parts=()
  for token in $4; do
    local note=${token%%:*} samples=$((${token##*:} * eighth))
    "$kind" "$part-$i" "$note" "${samples}s"
    parts+=("$part-$i")
    i=$((i + 1))
  done
  join "$part" "${parts[@]}"
}

lead() {
  if [ "$2" = R ]; then silence "$1" "$3"; else syn "$1" "$3 pluck $2" fade q 0.003 "$3" 0.04; fi
}
bass() { syn "$1" "$3 pluck $2" lowpass 900 fade q 0.003 "$3" 0.05; }
chord() {
  local n
  IFS=- read -r -a n <<<"$2"
  syn "$1" "$3 triangle ${n[0]} synth $3 triangle mix ${n[1]} synth $3 triangle mix ${n[2]}" \
    lowpass 1800 fade h 0.15 "$3" 0.25
}
drum() {
  case $2 in
    K) syn "$1" "$3 sine 150/45" fade q 0.001 "$3" "$3" ;;
    H) syn "$1" "$3 whitenoise" highpass 7000 fade q 0.001 0.05 0.049 pad 0 "$3" trim 0 "$3" ;;
    *) silence "$1" "$3" ;;
  esac
}

# loop NAME PEAK_DB PART@VOLUME...: mixes the voices at their volumes and wraps the reverb tail
# round to the start, so the file loops without a seam.
loop() {
  local name=$1 peak=$2 length="" inputs=()
  shift 2
  for voiced in "$@"; do
    local part=${voiced%@*} samples
    samples=$(soxi -s "$tmp/$part.wav")
    length=${length:-$samples}
    [ "$samples" = "$length" ] || { echo "make-sounds: $part is not $length samples" >&2; exit 1; }
    inputs+=(-v "${voiced#*@}" "$tmp/$part.wav")
  done
  sox -m "${inputs[@]}" "$tmp/$name-mix.wav"
  join "$name-twice" "$name-mix" "$name-mix"
  sox "$tmp/$name-twice.wav" "$tmp/$name-wrapped.wav" gain -6 reverb 35 trim "${length}s"
  write "$name" "$name-wrapped" "$peak"
}

home_music() {
  # 105 beats a minute: 25200 samples a beat, 12600 an eighth; twelve bars.
  local e=12600
  voice hm-lead $e lead "E5:2 G5:2 C6:3 B5:1  A5:2 E5:2 C5:4  F5:2 A5:2 C6:2 A5:2  G5:3 F5:1 E5:2 D5:2
    E5:2 G5:2 C6:2 E6:2  D6:2 B5:2 G5:4  A5:2 C6:2 F5:2 A5:2  G5:4 R:2 D5:2
    C5:2 E5:2 A5:3 G5:1  F5:2 A5:2 C6:2 A5:2  B5:2 D6:2 G5:2 F5:2  E5:4 C5:2 R:2"
  voice hm-bass $e bass "C3:4 G2:4 A2:4 E3:4 F2:4 C3:4 G2:4 D3:4 C3:4 G2:4 E2:4 B2:4
    F2:4 C3:4 G2:4 D3:4 A2:4 E3:4 F2:4 C3:4 G2:4 D3:4 C3:4 G2:4"
  voice hm-pad $e chord "C4-E4-G4:8 A3-C4-E4:8 F3-A3-C4:8 G3-B3-D4:8 C4-E4-G4:8 E3-G3-B3:8
    F3-A3-C4:8 G3-B3-D4:8 A3-C4-E4:8 F3-A3-C4:8 G3-B3-D4:8 C4-E4-G4:8"
  loop backgroundmusichome -12 hm-lead@0.9 hm-bass@0.7 hm-pad@0.25
}

game_music() {
  # 126 beats a minute: 21000 samples a beat, 10500 an eighth; sixteen bars.
  local e=10500 bars=16 drums=""
  voice gm-lead $e lead "D5:1 G5:1 B5:2 A5:1 G5:1 D5:2  E5:1 G5:1 B5:2 A5:2 G5:2
    E5:1 G5:1 C6:2 B5:1 A5:1 G5:2  F#5:2 A5:2 D6:2 A5:2  B5:1 A5:1 G5:2 D5:2 G5:2
    B5:2 E6:2 D6:1 B5:1 G5:2  C6:2 B5:1 A5:1 G5:2 E5:2  F#5:2 G5:1 A5:1 D5:4
    E5:2 G5:2 C6:2 E6:2  D6:2 C6:1 B5:1 A5:4  B5:2 D6:2 F#5:2 B5:2  G5:2 B5:2 E6:4
    E6:1 D6:1 C6:2 G5:2 E5:2  F#5:1 G5:1 A5:2 D6:2 C6:2  B5:2 D6:2 G5:2 B5:2  G5:4 R:4"
  local roots=(G2 E2 C3 D3 G2 E2 C3 D3 C3 D3 B2 E2 C3 D3 G2 G2) line="" root
  for root in "${roots[@]}"; do
    local up=${root%?}$((${root: -1} + 1))
    line+="$root:1 $up:1 $root:1 $up:1 $root:1 $up:1 $root:1 $up:1 "
  done
  voice gm-bass $e bass "$line"
  for _ in $(seq $bars); do drums+="K:1 R:1 H:1 R:1 K:1 R:1 H:1 H:1 "; done
  voice gm-drums $e drum "$drums"
  voice gm-pad $e chord "G3-B3-D4:8 E3-G3-B3:8 C4-E4-G4:8 D4-F#4-A4:8 G3-B3-D4:8 E3-G3-B3:8
    C4-E4-G4:8 D4-F#4-A4:8 C4-E4-G4:8 D4-F#4-A4:8 B3-D4-F#4:8 E3-G3-B3:8 C4-E4-G4:8
    D4-F#4-A4:8 G3-B3-D4:8 G3-B3-D4:8"
  loop backgroundmusicingame -12 gm-lead@0.85 gm-bass@0.6 gm-drums@0.35 gm-pad@0.2
}

effects
home_music
game_music
echo "make-sounds: wrote $(find "$out" -name '*.wav' | wc -l) clips to $out"
