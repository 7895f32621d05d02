# Pitch and pauses of one recording, for tools/content/prosody.py.
# Prints "pitch Q05 Q50 Q95 SD" (semitones re 100 Hz, voiced frames only), then one
# "silence START END" line per silent stretch and "end DURATION".
form Prosody
  sentence file
endform
sound = Read from file: file$
duration = Get total duration
pitch = To Pitch (ac): 0.01, 60, 15, "no", 0.03, 0.45, 0.01, 0.35, 0.14, 500
q05 = Get quantile: 0, 0, 0.05, "semitones re 100 Hz"
q50 = Get quantile: 0, 0, 0.50, "semitones re 100 Hz"
q95 = Get quantile: 0, 0, 0.95, "semitones re 100 Hz"
sd = Get standard deviation: 0, 0, "semitones"
writeInfoLine: "pitch ", fixed$(q05, 3), " ", fixed$(q50, 3), " ", fixed$(q95, 3), " ", fixed$(sd, 3)
selectObject: sound
grid = To TextGrid (silences): 100, 0, -35, 0.12, 0.05, "silent", "sounding"
n = Get number of intervals: 1
for i to n
  label$ = Get label of interval: 1, i
  if label$ = "silent"
    t0 = Get start time of interval: 1, i
    t1 = Get end time of interval: 1, i
    appendInfoLine: "silence ", fixed$(t0, 4), " ", fixed$(t1, 4)
  endif
endfor
appendInfoLine: "end ", fixed$(duration, 4)
