#!/usr/bin/env python3
"""Writes a level solution: scripted touches in world units, one frame apart.

stroke_solution.py OUT.json "x0,y0 x1,y1 ...[; x0,y0 ...]" [START_FRAME] [FRAMES_PER_POINT] [STEP]

Each stroke (strokes are separated by ';') goes down at its first point, moves
along the polyline in steps of STEP world units (default 0.12), one move every
FRAMES_PER_POINT frames (default 2), waits a few frames for the pointer to catch
up, and lifts; the next stroke starts 40 frames later. A stroke of one point is
a tap. The file plays through the game's scripted input source.
"""
import json, sys, math, os
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes"))
from format_scene import formatted  # one event a line, as authors read solutions
out=sys.argv[1]; strokes=sys.argv[2]
start=int(sys.argv[3]) if len(sys.argv)>3 else 30
fpp=int(sys.argv[4]) if len(sys.argv)>4 else 2
step=float(sys.argv[5]) if len(sys.argv)>5 else 0.12
events=[]; frame=start
for stroke in strokes.split(';'):
    pts=[tuple(map(float,p.split(','))) for p in stroke.split()]
    path=[pts[0]]
    for a,b in zip(pts,pts[1:]):
        d=math.dist(a,b); n=max(1,int(math.ceil(d/step)))
        for i in range(1,n+1): path.append((a[0]+(b[0]-a[0])*i/n, a[1]+(b[1]-a[1])*i/n))
    events.append({"frame":frame,"kind":"fingerDown","finger":0,"position":list(path[0]),"space":"world"})
    for p in path[1:]:
        frame+=fpp
        events.append({"frame":frame,"kind":"fingerMove","finger":0,"position":[round(p[0],3),round(p[1],3)],"space":"world"})
    frame+=fpp*3  # let the pointer catch up before lifting
    events.append({"frame":frame,"kind":"fingerUp","finger":0,"position":[round(path[-1][0],3),round(path[-1][1],3)],"space":"world"})
    frame+=40
open(out,"w").write(formatted(json.dumps({"events":events})))
