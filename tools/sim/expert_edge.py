#!/usr/bin/env python3
"""The expert's edge from two simulator traces of the same seed, the expert on team 1 in the
first and on team 2 in the second:

    varnel-sim --seed 1 --hands N --team1 expert --trace a.jsonl
    varnel-sim --seed 1 --hands N --team2 expert --trace b.jsonl
    tools/sim/expert_edge.py a.jsonl b.jsonl

The two runs deal the same cards hand by hand (the expert samples from a source of its own),
so each deal is played once with the expert on either side; the edge of a deal is half the
difference of team 1's lead in the two runs, which takes the luck of the cards and the seat
out. Prints the mean edge per hand with its 95 % interval, in points taken (as the summary's
"points per hand" counts them) and in score (a set bid counting minus the bid). Traces still
being written are read up to their last whole hand.
"""
import json
import math
import sys

def hands(path):
    out = []; deal = None
    for line in open(path):
        try: e = json.loads(line)
        except Exception: break
        if e['ev'] == 'deal': deal = json.dumps(e['hands'], sort_keys=True)
        elif e['ev'] == 'score':
            p = e['points']; s = e['score']
            out.append((deal, len(p['1']) - len(p['2']), s['1'] - s['2']))
    return out
a, b = hands(sys.argv[1]), hands(sys.argv[2])
n = min(len(a), len(b))
same = sum(1 for i in range(n) if a[i][0] == b[i][0])
print(f"hands compared: {n}, same deal: {same}")
for k, name in ((1, 'points'), (2, 'score')):
    # expert on team 1 in a, on team 2 in b: its edge on a deal is half the difference
    d = [(a[i][k] - b[i][k]) / 2 for i in range(n)]
    m = sum(d) / n; v = sum((x - m) ** 2 for x in d) / (n - 1)
    ea = [a[i][k] for i in range(n)]; eb = [-b[i][k] for i in range(n)]
    ma, mb = sum(ea)/n, sum(eb)/n
    print(f"expert edge in {name} per hand: {m:+.3f} +- {1.96*math.sqrt(v/n):.3f} (95 %, paired by deal); "
          f"as team 1: {ma:+.3f}, as team 2: {mb:+.3f}")
