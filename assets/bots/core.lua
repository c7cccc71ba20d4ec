-- Finds its way over the level's floors, jumps gaps and ledges, keeps out of
-- water and lava, collects pick-ups and fights the nearest opponent. What it
-- prefers is set by STYLE above.

local floor, abs, huge, random = math.floor, math.abs, math.huge, math.random

-- Kinds of way from one floor cell to another: a leap needs a running start;
-- a climb is a jump three rows up, high enough only for a fighter without a
-- gun (a gun slows him, the jump with him); RIDE + n is a ride on rides[n].
local WALK, JUMP, LEAP, CLIMB, RIDE = 0, 1, 2, 3, 3
local FEET = {0, -0.38, 0.38}
local W, H
-- A weapon that hits without hurting is as good as an empty hand.
local function harmless(weapon) return weapon.damage <= 0 end

-- The game's laws of motion, told by the round (see roundStart): a jump's
-- upward speed and what gravity takes of it every second, the walk and the
-- platforms, in blocks (rows) a second.
local JUMP_SPEED, GRAVITY, WALK_SPEED, PLATFORM_SPEED
-- Setting off from a standstill, a short walk goes at this share of the
-- full walking speed.
local SETTING_OFF = 0.982

-- Set once the bot has put its gun down to climb out of a pit, until it
-- picks up another; pit holds the floors it climbs out of, and penned the
-- step since which it has found no way to the target.
local gunless, pit, penned = false, nil, nil
-- The gun put down, known by its name and bullets: a change means a new one.
local lastGun

-- A shot that bursts where it hits hurts everyone near: the blast's radius
-- in blocks and its harm at the centre, in whole lives. It falls off evenly
-- to nothing at the radius; powerful shots double both.
local function blastOf(me)
  local weapon = me.weapon
  if weapon.blastRadius <= 0 then return 0, 0 end
  local bonus = me.bonus
  local m = (bonus and bonus.name == "powerfulShots" and bonus.remainingTime > 0) and 2 or 1
  return weapon.blastRadius * m, weapon.damage * m
end

-- What a shot at a target dx across would cost the shooter himself: it
-- bursts at the near side of the target's body.
local function selfHarm(me, dx)
  local range, harm = blastOf(me)
  local d = abs(dx) - 0.6
  if range == 0 or d >= range then return 0 end
  return (range - math.max(d, 0)) / range * harm
end

-- Whether a blast gun had better stay quiet with the target dx across: its
-- blast would cost the shooter more than half his life. A direct hit that
-- kills him (it takes the gun's whole harm) and leaves the shooter standing
-- is fired all the same: waiting for room only gives him the first shot.
local function blastHoldsFire(me, target, dx)
  -- While the shot flies the two may close in by a block.
  local hurt = selfHarm(me, math.max(abs(dx) - 1, 0))
  if hurt <= me.life * 0.5 then return false end
  local _, harm = blastOf(me)
  return not (harm >= target.life and hurt < me.life)
end

local function needsWeapon(me)
  return gunless or me.ammo == 0 or harmless(me.weapon) or me.ammo < STYLE.lowAmmo
end

-- What a gun is worth in a fight: the harm it does in a second, in lives
-- (a hit's harm over the time to reload). A few bullets of a strong gun beat
-- many of a weak one, but one or two shots are soon gone: the bullets count
-- up to a fight's worth.
local function gunWorth(weapon, bullets)
  return weapon.damage / math.max(weapon.reloadInterval, 0.01) * math.min(bullets, 8)
end

-- Set while a target keeps too close for the blast of the gun in hand: a
-- gun without a blast, near enough, is then worth more than the bullets.
local crowded, crowdedUntil = false, 0
-- How far (in the search's costs) a crowded bot goes for such a gun.
local CROWDED_REACH = 16

local function worthTaking(me, lying)
  if harmless(lying.weapon) or lying.bullets == 0 then return false end
  if gunless or me.ammo == 0 or harmless(me.weapon) then return true end
  if crowded and lying.weapon.blastRadius <= 0 then return true end
  if me.ammo < STYLE.lowAmmo and lying.bullets > me.ammo then return true end
  -- Swapping costs a stop on the way: only for a clearly better gun.
  return gunWorth(lying.weapon, lying.bullets) > gunWorth(me.weapon, me.ammo) * 1.5
end
local solid, wet, node, edges, deadly, rides, harsh
-- A cell the map has no ways out of (a fighter can be pushed where no walk
-- or jump was ever found) counts as a dead end.
local NO_EDGES = {}

local function cell(x, y) return x + y * W + 1 end
local function cellX(c) return (c - 1) % W end
local function cellY(c) return (c - 1) // W end

local function isSolid(x, y)
  if x < 0 or x >= W or y < 0 or y >= H then return true end
  return solid[cell(x, y)]
end

local function isWet(x, y)
  if x < 0 or x >= W or y < 0 or y >= H then return false end
  return wet[cell(x, y)]
end

local function isNode(x, y)
  if x < 0 or x >= W or y < 0 or y >= H then return false end
  return node[cell(x, y)]
end

local function scan(level)
  W, H = level.width, level.height
  solid, wet, node, edges, deadly, harsh = {}, {}, {}, {}, {}, {}
  for y = 0, H - 1 do
    for x = 0, W - 1 do
      local block = level.blockAt(x, y)
      solid[cell(x, y)] = block.wall
      wet[cell(x, y)] = block.water
      -- Red and green water burn a swimmer far faster than blue.
      harsh[cell(x, y)] = block.water and block.waterType ~= "blue"
    end
  end
  for y = 0, H - 1 do
    for x = 0, W - 1 do
      node[cell(x, y)] = not isSolid(x, y) and not isWet(x, y) and isSolid(x, y - 1)
    end
  end
  -- A column is deadly where falling down it ends in water. A fall goes on
  -- through open air that is no floor, so from the bottom up each such cell
  -- ends where the cell below it ends: one pass instead of a fall per cell.
  for x = 0, W - 1 do
    for y = 0, H - 1 do
      local c = cell(x, y)
      if not solid[c] then
        deadly[c] = wet[c] or (not node[c] and deadly[c - W])
      end
    end
  end
end

local function addEdge(list, x, y, kind)
  list[#list + 1] = cell(x, y)
  list[#list + 1] = kind
end

local function clearRow(x, side, count, y)
  for k = 1, count do
    if isSolid(x + side * k, y) then return false end
  end
  return true
end

local function buildGraph()
  for y = 0, H - 1 do
    for x = 0, W - 1 do
      local c = cell(x, y)
      if node[c] then
        local list = {}
        for side = -1, 1, 2 do
          local nx = x + side
          if not isSolid(nx, y) then
            if node[cell(nx, y)] then
              addEdge(list, nx, y, WALK)
            elseif not deadly[cell(nx, y)] then
              local fy = y - 1
              while fy >= 0 and not isSolid(nx, fy) and not node[cell(nx, fy)] do fy = fy - 1 end
              if isNode(nx, fy) then addEdge(list, nx, fy, WALK) end
            end
          end
          -- Up onto ledges one or two rows higher.
          for dy = 1, 2 do
            -- A ceiling above only shortens the jump; it must leave room to rise dy rows.
            -- The feet must rise above the ledge, so the head a row higher.
            local headroom = not isSolid(x, y + 1) and (dy < 2 or (not isSolid(x, y + 2) and not isSolid(x, y + 3)))
            if headroom then
              for reach = 1, dy == 1 and 3 or 2 do
                -- Two rows up past the side of a block leaves no time to cross more than one cell.
                if isNode(x + side * reach, y + dy) and clearRow(x, side, reach, y + dy) and
                   (reach < 3 or clearRow(x, side, reach, y + 2)) and
                   (dy < 2 or reach < 2 or not isSolid(x + side, y + 1)) then
                  addEdge(list, x + side * reach, y + dy, reach < 3 and JUMP or LEAP)
                end
              end
            end
          end
          -- Three rows up, one or two cells across: open overhead for the
          -- whole rise, and past the side of no block on the way.
          if not isSolid(x, y + 1) and not isSolid(x, y + 2) and not isSolid(x, y + 3) and not isSolid(x, y + 4) then
            for reach = 1, 2 do
              if isNode(x + side * reach, y + 3) and clearRow(x, side, reach, y + 3) and
                 clearRow(x, side, reach, y + 4) and (reach < 2 or clearRow(x, side, 1, y + 2)) then
                addEdge(list, x + side * reach, y + 3, CLIMB)
              end
            end
          end
          -- Over gaps to the same row or one lower.
          if not isNode(nx, y) then
            for reach = 2, 4 do
              -- Four cells across only when landing lower: a level leap falls short.
              for dy = reach < 4 and 0 or -1, -2, -1 do
                if isNode(x + side * reach, y + dy) and clearRow(x, side, reach - 1, y) and
                   clearRow(x, side, reach - 1, y + 1) and not isSolid(x, y + 1) then
                  addEdge(list, x + side * reach, y + dy, reach < 3 and JUMP or LEAP)
                end
              end
            end
          end
        end
        edges[c] = list
      end
    end
  end
end

local function nodeBelow(x, y)
  while y >= 0 and not isSolid(x, y) and not isNode(x, y) do y = y - 1 end
  if isNode(x, y) and not deadly[cell(x, y)] then return x, y end
  return nil
end

-- Floors a rider can reach from a platform standing at (cx, cy): beside it
-- or below it, walking off.
local function exitsFrom(cx, cy)
  local list = {}
  for side = -1, 1, 2 do
    local x, y = nodeBelow(cx + side, cy)
    if x then list[#list + 1] = {x = x, y = y, side = side, jump = false} end
  end
  return list
end

-- Floors a rider can jump to from a platform at (cx, cy). Where it waits the
-- jump goes as high as from a floor, two rows; on its way down, a row less.
local function jumpsFrom(cx, cy, high)
  local list = {}
  if isSolid(cx, cy + 1) or isSolid(cx, cy + 2) then return list end
  local top = (high and not isSolid(cx, cy + 3)) and 2 or 1
  for side = -1, 1, 2 do
    for reach = 1, 2 do
      for dy = -1, top do
        -- Two rows up lands on a block beside the platform one row up: that
        -- row is not in the way, the landing's is.
        if (reach > 1 or dy > 0) and (dy < 2 or reach < 2) and isNode(cx + side * reach, cy + dy) and
           (dy == 2 or clearRow(cx, side, reach, cy + 1)) and clearRow(cx, side, reach, cy + math.max(dy, 0)) then
          list[#list + 1] = {x = cx + side * reach, y = cy + dy, side = side, jump = true}
        end
      end
    end
  end
  return list
end

-- Floors from which he can get onto it: beside it, or above it, dropping
-- down.
local function entriesTo(cx, cy, waits)
  local list = {}
  for side = -1, 1, 2 do
    for reach = 1, 2 do
      for dy = -2, 3 do
        local x, y = cx + side * reach, cy + dy
        -- From below the platform or two cells away it takes a jump; two rows
        -- up and two across at once is too far to meet a moving platform.
        local jump = dy < 0 or reach == 2
        if isNode(x, y) and (reach == 1 or (dy > -2 and not isSolid(cx + side, math.max(y, cy)))) then
          local clear = true
          for k = 0, math.max(dy, 1) do
            if isSolid(cx, cy + k) then clear = false end
          end
          if clear then list[#list + 1] = {x = x, y = y, jump = jump} end
        end
      end
    end
  end
  -- Three cells off, a row or two lower or level, with a run over the
  -- floor's edge: only onto a platform that waits a while, for the run-up
  -- and the leap take time.
  if waits then
    for side = -1, 1, 2 do
      for dy = -2, 0 do
        local x, y = cx + side * 3, cy + dy
        -- Open over the run's last cells for the whole jump, and where it lands.
        local clear = isNode(x, y) and not isSolid(cx, cy) and not isSolid(cx, cy + 1)
        for k = 1, 3 do
          for r = y + 1, y + 3 do
            if isSolid(cx + side * k, r) then clear = false end
          end
        end
        if clear then list[#list + 1] = {x = x, y = y, jump = true, leap = true, side = -side} end
      end
    end
  end
  -- Straight up from under the platform's way, as it comes over.
  for dy = -2, -1 do
    if isNode(cx, cy + dy) then
      local clear = true
      for k = cy + dy + 1, cy + 1 do
        if isSolid(cx, k) then clear = false end
      end
      if clear then list[#list + 1] = {x = cx, y = cy + dy, jump = true, under = true} end
    end
  end
  return list
end

-- A ride costs more than any step, and more the longer the platform's round
-- trip: every RIDE_WAIT_SHARE seconds of it add one.
local RIDE_COST = 8
local RIDE_WAIT_SHARE = 4
local cycles = {}

local function addRides(elevators)
  rides, cycles = {}, {}
  for e, elevator in ipairs(elevators) do
    -- Getting on works at every point the platform passes, by timing;
    -- getting off where it waits, or where it passes a floor level with it.
    local points = {}
    local list = elevator.points
    -- The time of a round trip: the way there (and back) and every wait.
    local cycle = 0
    for _, point in ipairs(list) do cycle = cycle + point.wait end
    for i, point in ipairs(list) do
      local stop = {x = point.x, y = point.y, cx = floor(point.x + 0.5), cy = floor(point.y + 0.5)}
      points[#points + 1] = stop
      if point.wait > 0 or #list <= 2 then stop.waits = true end
      -- Long enough to land on it after a run-up and a leap.
      stop.pause = point.wait >= 0.5
      -- The cells along the way to the next point (a loop closes on the first).
      local nextPoint = list[i + 1] or (#list > 2 and list[1])
      if nextPoint then
        local dx, dy = nextPoint.x - point.x, nextPoint.y - point.y
        local n = floor(math.max(abs(dx), abs(dy)) + 0.5)
        cycle = cycle + math.sqrt(dx * dx + dy * dy) / PLATFORM_SPEED * (#list <= 2 and 2 or 1)
        -- Going down from here: a loop one way only, a shuttle both ways.
        local down = dy < -0.5 or (#list <= 2 and dy > 0.5)
        if dy < -0.5 then stop.down = true end
        -- Going sideways it neither lifts nor lowers a jump: as high as from a floor.
        local level = abs(dy) < 0.5
        for k = 1, n - 1 do
          local px, py = point.x + dx * k / n, point.y + dy * k / n
          points[#points + 1] = {x = px, y = py, cx = floor(px + 0.5), cy = floor(py + 0.5), passing = true,
                                 down = down, level = level, up = dy > 0.5 or (#list <= 2 and dy < -0.5)}
        end
      end
    end
    -- A shuttle leaves its upper end going down.
    if #list == 2 and abs(list[1].y - list[2].y) > 0.5 then
      local top = nil
      for _, p in ipairs(points) do
        if not p.passing and (not top or p.y > top.y) then top = p end
      end
      top.down = true
    end
    -- Where it waits every way off will do; where it passes by, only a step
    -- onto a floor beside it at the height of the platform.
    local offs = {}
    for _, to in ipairs(points) do
      local list = {}
      for _, exit in ipairs(exitsFrom(to.cx, to.cy)) do
        -- Stepping off sideways takes over half a second, and a platform on
        -- its way up lifts the rider about a row meanwhile: under a roof two
        -- rows above the floor beside it, his head meets the roof before he
        -- is across and he is pushed back on.
        local lifted = to.up and not to.waits and isSolid(exit.x, exit.y + 2)
        if (to.waits or exit.y == to.cy) and not lifted then list[#list + 1] = exit end
      end
      if to.down or to.waits or to.level then
        for _, exit in ipairs(jumpsFrom(to.cx, to.cy, to.waits or to.level)) do list[#list + 1] = exit end
      end
      if #list > 0 then offs[#offs + 1] = {to = to, exits = list} end
    end
    cycles[e] = cycle
    -- A slow round trip means a long wait for the platform, on average half of it.
    local rideCost = RIDE_COST + floor(cycle / RIDE_WAIT_SHARE)
    for _, from in ipairs(points) do
      for _, entry in ipairs(entriesTo(from.cx, from.cy, from.pause)) do
        for _, off in ipairs(offs) do
          local to = off.to
          if from ~= to then
            for _, exit in ipairs(off.exits) do
              rides[#rides + 1] = {elevator = e, from = from, to = to, entry = entry, exit = exit, cost = rideCost}
              addEdge(edges[cell(entry.x, entry.y)], exit.x, exit.y, RIDE + #rides)
            end
          end
        end
      end
    end
  end
end

-- Floors from which the level's main part (its largest set of floors that
-- all reach each other) cannot be reached again are traps: the way leads in
-- but never out. The search below never leads into one on purpose.
local trap, back
local NONE = {}

-- The floors from which one of the floors in the list can be reached, the
-- floors themselves among them, by the ways backwards. The list becomes the
-- search's queue.
local function reachingAny(queue)
  local seen, head = {}, 1
  for _, c in ipairs(queue) do seen[c] = true end
  while head <= #queue do
    local v = queue[head]
    head = head + 1
    for _, w in ipairs(back[v] or NONE) do
      if not seen[w] then
        seen[w] = true
        queue[#queue + 1] = w
      end
    end
  end
  return seen
end

-- Traps and the ways back are those of an armed fighter: a climb is for
-- getting out of a pit without the gun, never a way to count on.
local function findTraps()
  back = {}
  for c, list in pairs(edges) do
    for i = 1, #list, 2 do
      local t = list[i]
      if list[i + 1] ~= CLIMB then
        back[t] = back[t] or {}
        back[t][#back[t] + 1] = c
      end
    end
  end
  -- Kosaraju: finishing order along the ways, then parts against them.
  local order, seen = {}, {}
  for c in pairs(edges) do
    if not seen[c] then
      seen[c] = true
      local stack, at = {c}, {1}
      while #stack > 0 do
        local v, i = stack[#stack], at[#at]
        local list = edges[v] or NO_EDGES
        if i <= #list then
          at[#at] = i + 2
          local w = list[i]
          if not seen[w] and list[i + 1] ~= CLIMB then
            seen[w] = true
            stack[#stack + 1], at[#at + 1] = w, 1
          end
        else
          order[#order + 1] = v
          stack[#stack], at[#at] = nil, nil
        end
      end
    end
  end
  local part, sizes, main = {}, {}, nil
  for k = #order, 1, -1 do
    local c = order[k]
    if not part[c] then
      local id = #sizes + 1
      part[c], sizes[id] = id, 0
      local stack = {c}
      while #stack > 0 do
        local v = stack[#stack]
        stack[#stack] = nil
        sizes[id] = sizes[id] + 1
        for _, w in ipairs(back[v] or NONE) do
          if not part[w] then
            part[w] = id
            stack[#stack + 1] = w
          end
        end
      end
      if not main or sizes[id] > sizes[main] then main = id end
    end
  end
  -- Safe is whatever leads back into the main part.
  local mains = {}
  for c in pairs(edges) do
    if part[c] == main then mains[#mains + 1] = c end
  end
  local safe = reachingAny(mains)
  trap = {}
  for c in pairs(edges) do
    if not safe[c] then trap[c] = true end
  end
end

-- The round's state.
local step, plan, goal, lastNode, airTarget
local stuckSteps, lastX, wanderUntil, wanderSide, wanderGoal, pickWait, charging, dodgeUntil, idleSteps, sideUntil
local rideWait, dareSide, dareUntil, lastInLine, dareInside
-- Crowded, on the way to a gun without a blast: no room to make meanwhile.
local goingForGun = false
-- The floors of every pocket the bot has swum out of this round.
local daredFrom = {}
local rideRunUntil = 0
local carrySide = 1
local runUp, runUpUntil, escapeUntil, leaveUntil = 0, 0, 0, 0

local dist, parent, via

-- The cheapest ways from start: a jump costs more than a step, a leap more
-- than a jump and a ride more than all, so a short walk beats a leap out of
-- a hole. Returns the floors reached, cheapest first.
local COST = {[WALK] = 1, [JUMP] = 2, [LEAP] = 3, [CLIMB] = 3}
-- Whether the searches may climb: only while the fighter has no gun.
local climbing = false
-- Ways found are kept for a while: the graph only changes when a ride is
-- given up or the water rises, and then they are all forgotten.
local searched, searchedCount, reaching = {}, 0, {}
local function forgetWays()
  searched, searchedCount, reaching = {}, 0, {}
end

local function searchAfresh(start, intoTraps)
  dist, parent, via = {[start] = 0}, {}, {}
  -- The costs are small whole numbers: a bucket per distance does for a heap.
  local buckets, order, done = {[0] = {start}}, {}, {}
  local d, top = 0, 0
  while d <= top do
    local bucket = buckets[d]
    if bucket then
      local i = 1
      while i <= #bucket do
        local c = bucket[i]
        i = i + 1
        if not done[c] and dist[c] == d then
          done[c] = true
          order[#order + 1] = c
          local list = edges[c] or NO_EDGES
          for k = 1, #list, 2 do
            local t, kind = list[k], list[k + 1]
            if not done[t] and (kind <= RIDE or not rides[kind - RIDE].banned) and (intoTraps or not trap[t] or trap[c]) and
               (kind ~= CLIMB or climbing) then
              local nd = d + (COST[kind] or rides[kind - RIDE].cost)
              local old = dist[t]
              if old == nil or nd < old then
                dist[t], parent[t], via[t] = nd, c, kind
                local b = buckets[nd]
                if b then b[#b + 1] = t else buckets[nd] = {t} end
                if nd > top then top = nd end
              end
            end
          end
        end
      end
    end
    d = d + 1
  end
  return order
end

-- Searches are kept apart by whether they may lead into traps and whether
-- the bot climbs.
local function search(start, intoTraps)
  local key = start * 4 + (intoTraps and 1 or 0) + (climbing and 2 or 0)
  local known = searched[key]
  if known then
    dist, parent, via = known.dist, known.parent, known.via
    return known.order
  end
  local order = searchAfresh(start, intoTraps)
  if searchedCount >= 48 then searched, searchedCount = {}, 0 end
  searched[key] = {dist = dist, parent = parent, via = via, order = order}
  searchedCount = searchedCount + 1
  return order
end

local function firstStep(target, start)
  local c = target
  while parent[c] and parent[c] ~= start do c = parent[c] end
  return c, via[c] or WALK
end

-- The node a body at (x, y) (its centre) stands on or will fall onto.
local function nodeUnder(x, y)
  local cx, cy = floor(x), floor(y - 0.45)
  for _, dx in ipairs({0, -1, 1}) do
    local fy = cy
    while fy >= 0 and not isSolid(cx + dx, fy) and not isNode(cx + dx, fy) do fy = fy - 1 end
    if isNode(cx + dx, fy) then return cell(cx + dx, fy) end
  end
  return nil
end

-- A shot flies level from the height y; its box reaches a little above and
-- below, so a shot from just over a floor's height clips the floor's edge.
local SHOT_HALF_HEIGHT = 0.15
local function lineClear(x1, x2, y)
  local a, b = floor(math.min(x1, x2)), floor(math.max(x1, x2))
  for row = floor(y - SHOT_HALF_HEIGHT), floor(y + SHOT_HALF_HEIGHT) do
    for x = a + 1, b - 1 do
      if isSolid(x, row) then return false end
    end
  end
  return true
end

-- Cells holding something worth collecting: bonuses, and weapons when wanted
-- or clearly better than the one in hand (their pull times pullFactor), but
-- none in the floors listed in skip.
local function pickUps(round, me, wantWeapon, skip, pullFactor)
  local at = {}
  for _, bonus in ipairs(round.bonuses) do
    local c = nodeUnder(bonus.centre.x, bonus.centre.y)
    if c then at[c] = STYLE.bonusPull end
  end
  for _, lying in ipairs(round.weapons) do
    if lying.bullets > 0 and not harmless(lying.weapon) and (wantWeapon or worthTaking(me, lying)) then
      local c = nodeUnder(lying.centre.x, lying.centre.y)
      -- Crowded, only a gun close by: a long way there with him at the back.
      local near = wantWeapon or not crowded or (dist[c] and dist[c] <= CROWDED_REACH)
      if c and near and not (skip and skip[c]) then
        at[c] = (at[c] or 0) + STYLE.weaponPull * pullFactor
        at.weapons = true
      end
    end
  end
  return at
end

-- Floors from which the floor t can be reached, by the ways backwards.
local function reachingTo(t)
  return reachingAny({t})
end

-- A target one to three rows higher, on a row open all the way to him, can
-- be shot at the top of a jump from the floor c.
local function jumpShotFrom(c, tx, ty)
  local cx, cy = cellX(c), cellY(c)
  local rise = ty - cy - 0.5
  if rise < 0.9 or rise > 3.2 then return false end
  -- Open up to where the head is with the centre at his height (0.44 above
  -- it): nothing higher, so a target on the top row can be shot too.
  for k = cy + 1, floor(ty + 0.44) do
    if isSolid(cx, k) then return false end
  end
  return lineClear(cx + 0.5, tx, ty)
end

-- Steps without a way to the target before the gun goes down for a climb.
local PIT_PATIENCE = 450

-- Whether one of the floors in the list has a shot at a target at (tx, ty):
-- on his row in a clear line, or jumping.
local function canShootFrom(list, tx, ty)
  for _, c in ipairs(list) do
    local x, y = cellX(c) + 0.5, cellY(c) + 0.5
    if (abs(y - ty) < 0.6 and lineClear(x, tx, y)) or jumpShotFrom(c, tx, ty) then return true end
  end
  return false
end

-- The floor nearest to from on the ways away from it (fewest steps) that
-- the last search reached: where a fighter up there must pass to come down.
local function passingPoint(from)
  local seen, queue, head = {[from] = true}, {from}, 1
  while head <= #queue do
    local c = queue[head]
    head = head + 1
    if dist[c] then return c end
    local list = edges[c] or NO_EDGES
    for k = 1, #list, 2 do
      local t, kind = list[k], list[k + 1]
      if not seen[t] and kind ~= CLIMB and (kind <= RIDE or not rides[kind - RIDE].banned) then
        seen[t] = true
        queue[#queue + 1] = t
      end
    end
  end
  return nil
end

-- canShootFrom over a search's floors, kept with the search (which is kept
-- itself) for every cell the target's body is in: it walks every floor.
local function shotFromReached(reached, tx, ty)
  local known = reached.shots
  if not known then
    known = {}
    reached.shots = known
  end
  local c = cell(floor(tx), floor(ty))
  local answer = known[c]
  if answer == nil then
    answer = canShootFrom(reached, tx, ty)
    known[c] = answer
  end
  return answer
end

local function chooseGoal(round, me, start, target)
  local reached = search(start)
  -- While the target can be reached, stay where he can be reached from: a
  -- pick-up down a drop with no way back up loses him for the round.
  local towards = nil
  if target then
    local tn = nodeUnder(target.centre.x, target.centre.y)
    -- A target down in a trap is worth following into it: the round is
    -- over for one of them before being shut in there matters.
    if tn and not dist[tn] and trap[tn] then
      reached = search(start, true)
    end
    if tn and dist[tn] then
      towards = reaching[tn] or reachingTo(tn)
      reaching[tn] = towards
    end
  end
  local wantWeapon = needsWeapon(me)
  -- Unable to hurt him, a weapon comes first, wherever he is, and is worth
  -- twice the way.
  local disarmed = gunless or me.ammo == 0 or harmless(me.weapon)
  -- Out of a pit without the gun, no weapon back in there will do.
  local pulls = pickUps(round, me, wantWeapon, gunless and pit, (disarmed or crowded) and 2 or 1)
  local tx, ty
  if target then
    local tc = target.centre
    tx, ty = tc.x, tc.y
    -- Out of reach and out of every line: he has to come to floors that can
    -- be reached, and the first of them on his ways is where to wait for
    -- him, as if he stood there already.
    local tn = nodeUnder(tx, ty)
    if tn and not dist[tn] and not shotFromReached(reached, tx, ty) then
      local pass = passingPoint(tn)
      if pass then tx, ty = cellX(pass) + 0.5, cellY(pass) + 0.5 end
    end
  end
  local chase = tx and not (pulls.weapons and (disarmed or crowded))
  goingForGun = crowded and pulls.weapons
  -- Unarmed, keeping the way to him is worth little.
  local astray = disarmed and pulls.weapons and 4 or 40
  -- Badly hurt, or with nothing to hurt him with and no gun lying about:
  -- keep away from him and out of his line.
  local hurt = me.life < STYLE.fleeLife or (disarmed and not gunless and not pulls.weapons)
  -- Long without a shot, any style closes in.
  local frustrated = step - lastInLine > 360
  local distance = frustrated and 0 or STYLE.distance
  -- A gun whose blast reaches back wants room between the two of them.
  local range = blastOf(me)
  if range > 0 and not disarmed then distance = math.max(distance, range + 1) end
  local rowWeight = frustrated and 1 or STYLE.rowWeight
  -- With the water rising a row every few seconds, a floor just above it is
  -- soon under it: keep a few rows clear.
  local rising = round.level.raisingWater and round.level.waterLevel
  local best, bestScore = start, huge
  for _, c in ipairs(reached) do
    local x, y = cellX(c) + 0.5, cellY(c) + 0.5
    local score = dist[c] * STYLE.walkCost - (pulls[c] or 0)
    if rising and cellY(c) - rising < 5 then score = score + (5 - (cellY(c) - rising)) * 3 end
    if towards and not towards[c] then score = score + astray end
    if chase then
      local dx, dy = abs(x - tx), abs(y - ty)
      if hurt then
        score = score - (dx + dy) * 0.5
        if dy < 0.6 and lineClear(x, tx, y) then score = score + STYLE.lineBonus + 2 end
      else
        if dy >= 0.6 and jumpShotFrom(c, tx, ty) then
          -- Short of his row, a place to jump and shoot from.
          score = score + 1 + abs(dx - distance) * STYLE.distanceWeight - STYLE.lineBonus
        else
          score = score + dy * rowWeight + abs(dx - distance) * STYLE.distanceWeight
          if dy < 0.6 and lineClear(x, tx, y) then score = score - STYLE.lineBonus end
        end
      end
    end
    if score < bestScore then best, bestScore = c, score end
  end
  -- Wandering: somewhere else for a while, when waiting led nowhere.
  if step < wanderUntil and wanderGoal and dist[wanderGoal] then return wanderGoal end
  -- In a small pocket with no way and no shot at the target, going to and
  -- fro after him (he walks above) is waiting as well.
  local shutIn = tx and #reached < 16 and not towards and not canShootFrom(reached, tx, ty)
  if best == start or shutIn then
    idleSteps = idleSteps + STYLE.replan
    -- Long shut off from a target who cannot be shot at, a short swim
    -- towards him is dared from anywhere, not only from a small pocket.
    local shutOff = penned and step - penned > PIT_PATIENCE
    local dared = false
    if idleSteps > 180 and (#reached < 16 or shutOff) and tx then
      -- A small pocket with no way out but through the water: dare it,
      -- where the swim to a floor outside is shortest, else towards the target.
      -- A floor that is itself a pocket (a trap) only when nothing else is near.
      -- Pockets dared out of before count as this one: swimming on past
      -- them, the bot does not go to and fro between two of them.
      for _, c in ipairs(reached) do daredFrom[c] = true end
      local inside = {}
      for c in pairs(daredFrom) do inside[c] = true end
      local sx, sy = cellX(start), cellY(start)
      local bestSide, bestSwim = tx > sx and 1 or -1, huge
      local bestHarsh = false
      for _, s in ipairs({bestSide, -bestSide}) do
        local swim, burns = 0, false
        for k = 1, W do
          local nx = sx + s * k
          if nx < 0 or nx >= W or swim >= bestSwim then break end
          local landing, ours, safe = false, false, false
          for dy = -1, 1 do
            local c = isNode(nx, sy + dy) and cell(nx, sy + dy)
            if c then
              if inside[c] then ours = true else landing, safe = true, safe or not trap[c] end
            end
          end
          if landing and not ours then
            local cost = swim + (safe and 0 or 20)
            if cost < bestSwim then bestSide, bestSwim, bestHarsh = s, cost, burns end
            break
          end
          if not ours then
            swim = swim + 1
            for dy = -2, 0 do
              if harsh[cell(nx, sy + dy)] then burns = true end
            end
          end
        end
      end
      -- Out of a mere pocket, only a short swim through blue water.
      if #reached < 16 or (bestSwim <= 4 and not bestHarsh) then
        dareSide, dareUntil, dareInside, idleSteps, dared = bestSide, step + 600, inside, 0, true
      end
    end
    if not dared and idleSteps > 180 and #reached > 1 and best == start then
      -- Somewhere the target can still be reached from.
      local places = {}
      for k = 2, #reached do
        if not towards or towards[reached[k]] then places[#places + 1] = reached[k] end
      end
      if #places > 0 then
        wanderGoal, wanderUntil, idleSteps = places[random(1, #places)], step + 270, 0
        return wanderGoal
      end
    end
  else
    idleSteps = 0
  end
  return best
end

local function nearestOpponent(round, x, y)
  local best, bestDistance = nil, huge
  for _, other in ipairs(round.otherPlayers) do
    if other.alive then
      local c = other.centre
      local d = (c.x - x) ^ 2 + (c.y - y) ^ 2
      if d < bestDistance then best, bestDistance = other, d end
    end
  end
  return best
end

local function press(me, side)
  if side < 0 then me.pressLeft() elseif side > 0 then me.pressRight() end
end

-- A floor above the water is only a way out when the swimmer can rise to it:
-- along his row to the column beside it, then up through open cells.
local function canSwimTo(cx, cy, nx, ny)
  local side = nx > cx and 1 or nx < cx and -1 or 0
  local ax = nx - side
  for k = cy + 1, ny do
    if isSolid(ax, k) then return false end
  end
  for k = math.min(cx, ax), math.max(cx, ax) do
    if isSolid(k, cy) then return false end
  end
  return true
end

-- A way out of water: the closest dry floor nearby, and jump.
local function escapeWater(me, x, y)
  local cx, cy = floor(x), floor(y)
  local best, bestDistance = nil, huge
  local preferred = step < dareUntil and dareSide or 0
  -- Rows counted from the bottom of the water: a swimmer bobbing up and
  -- down must not take the floors within reach of his highest bob for a way out.
  local by = cy
  while by > 0 and not isSolid(cx, by - 1) and by > cy - 4 do by = by - 1 end
  for ny = by - 1, math.max(cy, by) + 2 do
    for dx = -W, W do
      local d = abs(dx) + abs(ny - by) + (dx * preferred < 0 and 10 or 0)
      if isNode(cx + dx, ny) then
        -- Floors behind a wall or over the swimmer's head only when nothing better.
        if not canSwimTo(cx, cy, cx + dx, ny) then d = d + 100 end
        if d < bestDistance then best, bestDistance = cx + dx, d end
      end
    end
  end
  me.pressUp()
  if best then press(me, best + 0.5 - x) end
end

-- A shot coming at him that a jump now carries him over: the feet are above
-- it from a tenth of a second into the jump until it lands again, so one
-- arriving within DODGE_WINDOW seconds. The second answer says whether it
-- would cost half his life or more, enough for any style to jump.
local DODGE_WINDOW = 0.9
local function dodge(round, me, x, y)
  local coming, dangerous = false, false
  for _, shot in ipairs(round.shots) do
    if shot.player ~= me.name then
      local c, v = shot.centre, shot.velocity
      local dx = x - c.x
      local speed = abs(v.x)
      if abs(c.y - y) < 0.7 and dx * v.x > 0 and speed > 0 and (abs(dx) - 0.5) / speed < DODGE_WINDOW then
        coming = true
        local harm = shot.weapon.damage * (shot.powerful and 2 or 1)
        if harm >= me.life * 0.5 then dangerous = true end
      end
    end
  end
  return coming, dangerous
end

-- The height the target's body will be at when a shot fired now reaches
-- him: a shot flies level, so a target in the air is hit only where his
-- jump or fall takes him meanwhile, and no lower than the floor under him.
local function heightOnArrival(me, target, dx)
  local tc, tv = target.centre, target.velocity
  if abs(tv.y) < 0.001 then return tc.y end
  local t = math.max(abs(dx) - 0.5, 0) / math.max(me.weapon.shotSpeed, 0.1)
  local y = tc.y + target.speed * (tv.y * t - 0.5 * GRAVITY * t * t)
  local under = nodeUnder(tc.x, tc.y)
  if under then y = math.max(y, cellY(under) + 0.5) end
  return y
end

-- How far aside (in blocks, centre to centre) a body must be for a shot
-- fired at it to start outside it.
local STEP_OUT = 0.5

local function fight(round, me, target, x, y, moving, keepFacing)
  local tc = target.centre
  local dx, dy = tc.x - x, tc.y - y
  local side = dx < 0 and -1 or 1
  -- Long without a clear shot, shots that may only come close will do.
  local aim = STYLE.aim
  -- In the air the shot must leave at the height of his body, not his feet.
  if abs(me.velocity.y) > 0.001 then aim = math.min(aim, 0.4) end
  local inLine = abs(dy) < aim and lineClear(x, tc.x, y)
  if abs(dy) < STYLE.aim and inLine then lastInLine = step end
  -- Fired now, whether the shot meets him where he will be.
  local meets = inLine and abs(heightOnArrival(me, target, dx) - y) < aim
  local facing = (me.orientation == "left") == (side < 0)
  if inLine and not facing and moving ~= side and not keepFacing then
    press(me, side)
  end
  local weapon = me.weapon
  -- Hold fire (a chargeable weapon keeps charging) while he cannot be hurt:
  -- a shot only pushes him, into water it drowns him without the kill, and
  -- it wastes a bullet anyway. Or while he is too close for the gun's blast,
  -- which would hurt the shooter badly.
  local bonus = target.bonus
  local invulnerable = bonus and bonus.name == "invulnerability" and bonus.remainingTime > 0.1
  if invulnerable or blastHoldsFire(me, target, dx) then
    if weapon.chargeable then
      charging = true
      me.pressShoot()
    end
    return inLine
  end
  if weapon.chargeable then
    local charge = 1 - me.reloadTime / math.max(me.reloadInterval, 0.01)
    if charging and meets and facing and charge >= 0.9 then
      charging = false
    else
      charging = true
      me.pressShoot()
    end
  elseif meets and facing then
    me.pressShoot()
  end
  return inLine
end

-- The water level the map was built for, the step at which it is to be
-- built again, and how many steps this bot waits after a rise before it
-- rebuilds: its place among the fighters by name, the same every round.
local mapWater, rebuildAt, rebuildTurn = nil, nil, 0

local function turnAmong(round)
  local name, turn = round.player.name, 0
  for _, other in ipairs(round.otherPlayers) do
    if other.name < name then turn = turn + 1 end
  end
  return turn
end

local function buildMap(round)
  scan(round.level)
  buildGraph()
  addRides(round.elevators)
  findTraps()
end

function roundStart(round)
  JUMP_SPEED, GRAVITY, WALK_SPEED, PLATFORM_SPEED = round.jumpSpeed, round.gravity, round.walkSpeed, round.elevatorSpeed
  -- Chance follows the round (the places the fighters start at), so the same
  -- round plays the same way, and every other round differently.
  local start = round.player.centre
  math.randomseed(round.level.width * 7919 + round.level.height * 131 + floor(start.x * 17 + start.y * 3))
  buildMap(round)
  forgetWays()
  mapWater, rebuildAt = round.level.waterLevel, nil
  rebuildTurn = turnAmong(round)
  rideWait, dareSide, dareUntil, lastInLine, carrySide, rideRunUntil = 0, 0, 0, 0, 1, 0
  daredFrom = {}
  gunless, pit, penned, climbing = false, nil, nil, false
  crowded, crowdedUntil, goingForGun = false, 0, false
  runUp, runUpUntil, escapeUntil, leaveUntil = 0, 0, 0, 0
  step, plan, goal, lastNode, airTarget = 0, nil, nil, nil, nil
  stuckSteps, lastX, wanderUntil, wanderSide, pickWait, charging, dodgeUntil = 0, nil, 0, 1, 0, false, 0
  wanderGoal, idleSteps, sideUntil = nil, 0, 0
end

function roundUpdate(round, time)
  local me = round.player
  if not me.alive then return end
  step = step + 1
  local centre, velocity = me.centre, me.velocity
  local x, y = centre.x, centre.y
  local onGround = abs(velocity.y) < 0.001
  -- The floor cell under the body; at an edge, the one a foot still stands on.
  local row = floor(y - 0.45)
  local here = nil
  for _, dx in ipairs(FEET) do
    -- Straddling two floor cells, keep the one the way was planned from.
    if lastNode and cellY(lastNode) == row and floor(x + dx) == cellX(lastNode) then here = lastNode end
  end
  for _, dx in ipairs(FEET) do
    if not here and isNode(floor(x + dx), row) then here = cell(floor(x + dx), row) end
  end

  -- The map follows the rising water, a while after each row: every bot
  -- sees the row in the same step, and each waits its turn so that their
  -- rebuilds do not all land in one step.
  local water = round.level.waterLevel
  if water ~= mapWater then
    rebuildAt = rebuildAt or step + rebuildTurn
    if step >= rebuildAt then
      buildMap(round)
      forgetWays()
      plan = nil
      mapWater, rebuildAt = water, nil
    end
  end

  -- Out of water, and on towards the shore until a foot is on a floor: a
  -- jump out of the water must not steer back to where the fall began.
  if isWet(floor(x), floor(y + 0.3)) or isWet(floor(x), floor(y - 0.3)) then
    escapeUntil = step + 90
    escapeWater(me, x, y)
    return
  end
  if step < escapeUntil then
    if here and onGround then
      escapeUntil, plan = 0, nil
    else
      escapeWater(me, x, y)
      return
    end
  end

  local target = nearestOpponent(round, x, y)
  if target and blastOf(me) > 0 then
    local tc = target.centre
    if abs(tc.y - y) < 0.6 and blastHoldsFire(me, target, tc.x - x) then crowdedUntil = step + 270 end
  end
  crowded = step < crowdedUntil and blastOf(me) > 0
  if not crowded then goingForGun = false end

  -- Daring the water: on until a foot is on a floor outside the pocket.
  if step < dareUntil and here and onGround and not dareInside[here] then dareUntil = 0 end
  if step < dareUntil then
    press(me, dareSide)
    -- Jump at full speed from the edge of the pocket's floor, unless a roof
    -- close overhead cuts the jump short: then the walk off goes further.
    local row = floor(y - 0.45)
    local ahead = floor(x + dareSide * 0.6)
    if onGround and abs(velocity.x) > 0.45 and not isNode(ahead, row) and not isSolid(floor(x), row + 2) and
       not isSolid(ahead, row + 2) then
      me.pressUp()
    end
    return
  end

  -- Picking up: standing still on a weapon worth having.
  if pickWait > 0 then
    pickWait = pickWait - 1
    if pickWait > 60 then
      if target then fight(round, me, target, x, y, 0) end
      return
    end
  end
  if gunless and me.weapon.name .. "/" .. me.ammo ~= lastGun then gunless, pit = false, nil end
  if onGround and pickWait == 0 then
    for _, lying in ipairs(round.weapons) do
      local c = lying.centre
      -- A gun picked up in the pit climbed out of would pen him in again.
      if lying.pickable and worthTaking(me, lying) and abs(c.x - x) < 0.6 and abs(c.y - y) < 0.9 and
         not (gunless and here and pit[here]) then
        if velocity.x == 0 then
          me.pressPick()
          pickWait = 120
        end
        return
      end
    end
  end

  -- Where to go, decided again now and then and at every new floor cell.
  if here and onGround and (here ~= lastNode or step % STYLE.replan == 0 or plan == nil) then
    climbing = gunless
    if target and not gunless and pickWait == 0 and not (plan and plan.kind > RIDE) then
      -- In a pit an armed fighter cannot get out of, away from the target:
      -- put the gun down when the higher jump without it climbs out.
      local tn = nodeUnder(target.centre.x, target.centre.y)
      local tc = target.centre
      local reached = search(here)
      if tn and not dist[tn] and not canShootFrom(reached, tc.x, tc.y) then
        -- Only when it lasts: a target on the move may come into reach.
        penned = penned or step
        climbing = step - penned > PIT_PATIENCE
        if climbing then
          local climbed = search(here)
          -- Over a lying weapon the button would swap the gun for it, not
          -- put it down: a step on first, along the climbing way.
          local over = false
          for _, lying in ipairs(round.weapons) do
            local c = lying.centre
            if lying.pickable and abs(c.x - x) < 0.9 and abs(c.y - y) < 0.9 then over = true end
          end
          if over then
            -- Nothing to do here: the plan below leads on.
          elseif dist[tn] or canShootFrom(climbed, tc.x, tc.y) then
            me.pressPick()
            gunless, pit, lastGun = true, {}, me.weapon.name .. "/" .. me.ammo
            for _, c in ipairs(reached) do pit[c] = true end
          else
            climbing = false
          end
        end
      else
        penned = nil
      end
    end
    goal = chooseGoal(round, me, here, target)
    if goal ~= here then
      local nextNode, kind = firstStep(goal, here)
      plan = {node = nextNode, kind = kind}
    else
      plan = {node = here, kind = WALK}
    end
    lastNode = here
  end

  local side = 0
  local jump = false
  local centring = false
  if plan then
    local px = cellX(plan.node) + 0.5
    if here and onGround then
      airTarget = px
      if (plan.kind == JUMP or plan.kind == CLIMB) and plan.node ~= here then
        local hx, hy = cellX(here), cellY(here)
        local dir = px > x and 1 or -1
        if cellY(plan.node) > hy and (isSolid(hx + dir, hy + 1) or plan.kind == CLIMB) then
          -- Up beside a block: from the middle of the cell, clear of its side.
          local mid = hx + 0.5
          if abs(x - mid) < 0.2 and velocity.x * dir >= 0 then jump = true else airTarget, centring = mid, true end
        else
          jump = true
        end
      elseif plan.kind == LEAP and plan.node ~= here then
        -- Take off at full speed from the far edge of the floor cell.
        local edge = cellX(here) + (px > x and 0.8 or 0.2)
        local fast = abs(velocity.x) > 0.45 and (velocity.x > 0) == (px > x)
        local past = (px > x and x > edge) or (px < x and x < edge)
        jump = fast and past
        local dir = px > x and 1 or -1
        if past and not fast and isNode(cellX(here) - dir, cellY(here)) then
          -- Too slow to make it: back up a cell for a run-up.
          runUp, runUpUntil = -dir, step + 40
        end
      end
    end
    local aim = airTarget or px
    if abs(aim - x) > 0.1 then side = aim > x and 1 or -1 end
    if here and onGround and plan.node ~= here and cellX(plan.node) ~= cellX(here) and not centring then
      -- Off this floor cell: keep going until the foot leaves it.
      side = cellX(plan.node) > cellX(here) and 1 or -1
    end
    if plan.node == here and onGround and plan.kind == WALK then
      -- Arrived: hold still where the style wants to be.
      side = abs(px - x) > 0.3 and (px > x and 1 or -1) or 0
    end
  end

  if step < runUpUntil then side, jump = runUp, false end

  -- Arrived below a target out of reach: jump and shoot at the top, facing him.
  if plan and plan.node == here and onGround and plan.kind == WALK and target then
    local tc = target.centre
    if abs(tc.y - y) >= 0.6 and jumpShotFrom(here, tc.x, tc.y) then
      local towards = tc.x < x and -1 or 1
      if (me.orientation == "left") == (towards < 0) then jump = true else side = towards end
    end
  end

  -- Riding: wait beside the stop, step on, stay in the middle, step off at the other stop.
  if plan and plan.kind > RIDE then
    local ride = rides[plan.kind - RIDE]
    local platform = round.elevators[ride.elevator].position
    local onPlatform = not here and onGround and abs(x - platform.x - 0.5) < 0.9 and abs(y - 0.5 - platform.y) < 0.2
    local at = function(stop) return abs(platform.x - stop.x) < 0.15 and abs(platform.y - stop.y) < 0.15 end
    jump = false
    if onPlatform then
      rideWait, dareSide, dareUntil, lastInLine = 0, 0, 0, 0
      local motion = round.elevators[ride.elevator].motion
      if ride.exit.jump and at(ride.to) and step >= leaveUntil then
        -- Where it only passes by, the jump goes once it is on its way down.
        -- It starts from a standstill across, so the push towards the floor
        -- lasts the whole flight, over a second and a half.
        if ride.to.waits or ride.to.level or motion.y < -0.05 then
          side, jump, leaveUntil = ride.exit.side, true, step + 150
        else
          side = abs(platform.x + 0.5 - x) > 0.2 and (platform.x + 0.5 > x and 1 or -1) or 0
        end
      elseif at(ride.to) or step < leaveUntil then
        -- Off, and on towards the floor while the platform carries him past it.
        if at(ride.to) then leaveUntil = step + 45 end
        side = ride.exit.side
        jump = ride.exit.jump
      else
        side = abs(platform.x + 0.5 - x) > 0.2 and (platform.x + 0.5 > x and 1 or -1) or 0
      end
    elseif not here or (not onGround and step < leaveUntil) then
      -- On the way onto the platform, or off it: in the air above the floor
      -- he is leaving for, a foot over its edge is no reason to turn back.
      side = step < leaveUntil and ride.exit.side or (platform.x + 0.5 > x and 1 or -1)
    else
      rideWait = rideWait + 1
      -- Set off when the platform will be at the stop about as soon as the
      -- rider: it waits there only a moment.
      local m = round.elevators[ride.elevator].motion
      local ex, ey = ride.from.x - platform.x, ride.from.y - platform.y
      local away = math.sqrt(ex * ex + ey * ey)
      local coming = (m.x * ex + m.y * ey) > 0
      local walk = abs(ride.from.cx + 0.5 - x) + abs(ride.from.cy - cellY(here))
      local lead = walk / (WALK_SPEED * SETTING_OFF) + 0.15
      local rise = ride.from.cy - cellY(here)
      if ride.entry.jump and (rise > 0 or ride.entry.leap) then
        -- Up onto it: the jump lands on the way down, when the feet are back
        -- at the platform's height, while it crosses the cell or two on the way.
        lead = (JUMP_SPEED + math.sqrt(math.max(0, JUMP_SPEED * JUMP_SPEED - 2 * GRAVITY * rise))) / GRAVITY + 0.15
      end
      if ride.entry.leap then
        -- A run from the middle of the floor cell to its very edge (about
        -- 0.65 s from a standstill), a leap, and a landing just after the
        -- platform has stopped: set off as it comes. Once it waits there,
        -- the leap would land after it has left again.
        local dir = ride.entry.side
        local edge = cellX(here) + 0.5 + dir * 0.75
        local running = step < rideRunUntil
        if not running and coming and away / PLATFORM_SPEED < 0.65 + lead - 0.2 then
          rideRunUntil, running = step + 90, true
        end
        if running then
          side = dir
          jump = (x - edge) * dir > 0
        else
          local px = cellX(here) + 0.5
          side = abs(px - x) > 0.2 and (px > x and 1 or -1) or 0
        end
      elseif ride.entry.under then
        -- Under the way: stand still and jump just before it passes over.
        local px = cellX(here) + 0.5
        side = abs(px - x) > 0.2 and (px > x and 1 or -1) or 0
        jump = at(ride.from) or (coming and away / PLATFORM_SPEED < 0.3)
      elseif at(ride.from) or (coming and away / PLATFORM_SPEED < lead) then
        side = ride.from.cx + 0.5 > x and 1 or -1
        jump = ride.entry.jump
      else
        local px = cellX(here) + 0.5
        side = abs(px - x) > 0.25 and (px > x and 1 or -1) or 0
      end
      -- A leap sets off only as the platform comes: that may take a round trip.
      local patience = ride.entry.leap and math.max(1800, (cycles[ride.elevator] + 3) * 90) or 1800
      if rideWait > patience then
        -- The platform never came: forget this elevator from here for the round.
        for _, other in ipairs(rides) do
          if other.elevator == ride.elevator and other.entry.x == ride.entry.x and other.entry.y == ride.entry.y then
            other.banned = true
            forgetWays()
          end
        end
        plan, rideWait = nil, 0
      end
    end
  elseif onGround and not here then
    -- Carried by a platform without meaning to: off to a side where the
    -- drop ends on a dry floor, towards the plan first. Between walls, ride
    -- on standing still: pushing against them would only end in a jump.
    local row = floor(y - 0.45)
    -- Towards the plan; with the plan straight below, the side taken before,
    -- or a body on the middle of the platform would turn every step.
    local first = carrySide
    if plan and abs(cellX(plan.node) + 0.5 - x) > 1.2 then first = cellX(plan.node) + 0.5 < x and -1 or 1 end
    local off = 0
    for _, s in ipairs({first, -first}) do
      if nodeBelow(floor(x) + s, row) then
        off = s
        break
      end
    end
    side = off
    if off ~= 0 then carrySide = off end
  end

  -- Standing in him, step out: a shot leaves from the shooter's side and
  -- misses a body it starts in. Turning to him waits until he is out, or
  -- the two presses cancel and nobody moves. Waiting for a platform too,
  -- unless already running for it. Half a body aside he is out already:
  -- facing him is enough, and walking off would turn the back to his gun.
  local steppingOut = false
  if target and onGround and here and not (plan and plan.kind > RIDE and step < rideRunUntil) then
    local tc = target.centre
    if abs(tc.x - x) < STEP_OUT and abs(tc.y - y) < 0.6 then
      local away = x >= tc.x and 1 or -1
      local hx, hy = cellX(here), cellY(here)
      if not isNode(hx + away, hy) then away = -away end
      if isNode(hx + away, hy) then side, steppingOut = away, true end
    end
  end

  -- Never slide off an edge into water.
  if onGround and here and velocity.x ~= 0 and not jump and not (plan and plan.kind > RIDE and step < rideRunUntil) then
    local ahead = floor(x + (velocity.x > 0 and 0.7 or -0.7))
    local row = floor(y - 0.45)
    if ahead >= 0 and ahead < W and not isSolid(ahead, row) and deadly[cell(ahead, row)] then
      side = velocity.x > 0 and -1 or 1
    end
  end

  -- Stuck against something the map did not foresee: jump, then wander a
  -- little. Not on a platform: a jump would only throw him off it.
  if side ~= 0 and here and lastX and abs(x - lastX) < 0.005 then
    stuckSteps = stuckSteps + 1
  else
    stuckSteps = 0
  end
  lastX = x
  if stuckSteps > 30 then jump = true end
  if stuckSteps > 150 then
    wanderSide, sideUntil, stuckSteps = -side, step + 60, 0
  end
  if step < sideUntil then side = wanderSide end

  -- A blast gun with him too close to fire: make room along the floor,
  -- backing off or walking through him to the side with more of it (bodies
  -- pass through each other). Turning back to him waits until there is room,
  -- or the two presses would cancel and he would stand still under fire.
  local makingRoom = false
  if target and here and onGround and not (plan and plan.kind > RIDE) and not goingForGun then
    local tc = target.centre
    local dx = tc.x - x
    if abs(tc.y - y) < STYLE.aim and blastHoldsFire(me, target, dx) then
      local hx, hy = cellX(here), cellY(here)
      local away = dx < 0 and 1 or -1
      local best, farthest = 0, -huge
      for _, s in ipairs({away, -away}) do
        local room = 0
        while room < W and isNode(hx + s * (room + 1), hy) do room = room + 1 end
        -- Through him, what counts is the room left on his far side.
        local reach = s == away and abs(dx) + room or room - abs(dx)
        if reach > farthest then best, farthest = s, reach end
      end
      if farthest > 1 then side, makingRoom = best, true end
    end
  end

  -- Any style jumps over a shot while its own gun reloads: standing in the
  -- line then only takes the hit without a shot back.
  -- And every style jumps over a shot that would cost half its life.
  if step >= dodgeUntil and step % 4 == 0 then
    local coming, dangerous = dodge(round, me, x, y)
    if coming and (STYLE.dodges or me.reloadTime > 0.3 or dangerous) then
      jump = true
      dodgeUntil = step + 45
    end
  end

  local inLine = false
  if target then
    local standAndShoot = STYLE.holdFire and plan and plan.node == here
    inLine = fight(round, me, target, x, y, standAndShoot and not makingRoom and 0 or side, steppingOut or makingRoom)
    if inLine and STYLE.holdFire and abs(target.centre.x - x) > 3 and not jump and not makingRoom then side = 0 end
    -- In line with the gun ready, a way leading off from him waits for the
    -- shot: turning to him while walking away would cancel out, and he would
    -- go on facing the wrong way while the target fires first.
    local towards = target.centre.x < x and -1 or 1
    local weapon = me.weapon
    local ready = weapon.chargeable and 1 - me.reloadTime / math.max(me.reloadInterval, 0.01) >= 0.9 or
                  me.reloadTime <= 0.05
    if inLine and ready and not makingRoom and not steppingOut and side ~= towards and not jump then
      side = (me.orientation == "left") == (towards < 0) and 0 or towards
    end
    -- About to step onto his row while he faces this way with his gun
    -- ready and this one is not: the first shot would be his. Wait at the
    -- edge of his line for a moment, until the gun is ready.
    local tc = target.centre
    local facesMe = (target.orientation == "left") == (tc.x > x)
    if not inLine and not ready and me.reloadTime < 1.5 and target.reloadTime <= 0.05 and facesMe and plan and
       here and onGround and abs(y - tc.y) >= 0.6 and abs(cellY(plan.node) + 0.5 - tc.y) < 0.6 and
       not makingRoom then
      side, jump = 0, false
    end
  end

  press(me, side)
  if jump then me.pressUp() end
end

function roundEnd(round, time)
end
