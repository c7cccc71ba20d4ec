-- Climbs to the highest floor it can reach by walking and jumping, and
-- shoots from there at whoever comes roughly in line.
local floor, abs = math.floor, math.abs
local W, H, walls, waters
local goal, parent, here, lastCell, stuck, failed, charging

local function key(x, y) return y * W + x end

local function solid(x, y)
  if x < 0 or x >= W or y < 0 or y >= H then return true end
  return walls[key(x, y)]
end

local function wet(x, y)
  if x < 0 or x >= W or y < 0 or y >= H then return false end
  return waters[key(x, y)]
end

-- A floor: open, dry, with a wall below.
local function isFloor(x, y)
  return x >= 0 and x < W and y > 0 and y < H and not solid(x, y) and not wet(x, y) and solid(x, y - 1)
end

-- Where a walk off (x, y) lands: the first floor below, unless water comes first.
local function landing(x, y)
  while y > 0 and not solid(x, y) and not isFloor(x, y) do
    if wet(x, y) then return nil end
    y = y - 1
  end
  if isFloor(x, y) then return y end
  return nil
end

local function moves(x, y)
  local list = {}
  for s = -1, 1, 2 do
    if not solid(x + s, y) then
      local ly = landing(x + s, y)
      if ly then list[#list + 1] = {x + s, ly} end
    end
    -- Up one or two rows, one or two across, with room overhead.
    for dy = 1, 2 do
      for dx = 1, 2 do
        local open = true
        for k = 1, dy + 1 do
          if solid(x, y + k) then open = false end
        end
        for k = 1, dx do
          if solid(x + s * k, y + dy) then open = false end
        end
        if open and isFloor(x + s * dx, y + dy) then list[#list + 1] = {x + s * dx, y + dy} end
      end
    end
    -- Over a gap to the same row.
    if not isFloor(x + s, y) and not solid(x, y + 1) then
      for dx = 2, 3 do
        local open = true
        for k = 1, dx do
          if solid(x + s * k, y) or solid(x + s * k, y + 1) then open = false end
        end
        if open and isFloor(x + s * dx, y) then
          list[#list + 1] = {x + s * dx, y}
          break
        end
      end
    end
  end
  return list
end

-- The highest floor reachable from (x, y), nearest first among equals, and the way there.
local function plan(x, y)
  parent = {[key(x, y)] = false}
  local queue, head, best = {{x, y}}, 1, nil
  while head <= #queue do
    local p = queue[head]
    head = head + 1
    if not failed[key(p[1], p[2])] and (not best or p[2] > best[2]) then best = p end
    for _, m in ipairs(moves(p[1], p[2])) do
      local k = key(m[1], m[2])
      if parent[k] == nil then
        parent[k] = p
        queue[#queue + 1] = m
      end
    end
  end
  goal = best
end

local function nextCell(x, y)
  local c = goal
  while c do
    local p = parent[key(c[1], c[2])]
    if not p then return c end
    if p[1] == x and p[2] == y then return c end
    c = p
  end
  return nil
end

local function shoot(me, ready)
  if me.weapon.chargeable then
    local charge = 1 - me.reloadTime / math.max(me.reloadInterval, 0.01)
    if ready and charging and charge >= 0.9 then charging = false return end
    charging = true
  elseif not ready then
    return
  end
  me.pressShoot()
end

function roundStart(round)
  local level = round.level
  W, H, walls, waters = level.width, level.height, {}, {}
  for y = 0, H - 1 do
    for x = 0, W - 1 do
      local b = level.blockAt(x, y)
      walls[key(x, y)], waters[key(x, y)] = b.wall, b.water
    end
  end
  goal, here, lastCell, stuck, failed, charging = nil, nil, nil, 0, {}, false
end

function roundUpdate(round, time)
  local me = round.player
  if not me.alive then return end
  local c = me.centre
  local onGround = abs(me.velocity.y) < 0.001
  local cx, cy = floor(c.x), floor(c.y - 0.45)
  if onGround and isFloor(cx, cy) then here = {cx, cy} end
  if here and (key(here[1], here[2]) ~= lastCell or not goal) then
    lastCell, stuck = key(here[1], here[2]), 0
    plan(here[1], here[2])
  end
  if not (here and goal and here[1] == goal[1] and here[2] == goal[2]) then stuck = stuck + 1 end
  -- Four seconds without a new cell: that floor is out of its reach.
  if stuck > 360 and goal then
    failed[key(goal[1], goal[2])] = true
    goal, stuck = nil, 0
  end

  local target, best = nil, math.huge
  for _, other in ipairs(round.otherPlayers) do
    local o = other.centre
    local d = abs(o.x - c.x) + abs(o.y - c.y)
    if other.alive and d < best then target, best = o, d end
  end

  local side, jump = 0, false
  local atGoal = here and goal and here[1] == goal[1] and here[2] == goal[2]
  if here and goal and not atGoal then
    local n = nextCell(here[1], here[2])
    if n then
      local tx = n[1] + 0.5
      side = tx > c.x and 1 or -1
      if onGround and here[1] == cx and here[2] == cy then
        local mid = here[1] + 0.5
        if n[2] > here[2] then
          -- Up from the middle of the cell, clear of the block beside it.
          if abs(c.x - mid) < 0.25 then jump = true else side = mid > c.x and 1 or -1 end
        elseif abs(n[1] - here[1]) >= 2 and n[2] == here[2] then
          jump = (c.x - mid) * side > 0.25
        end
      end
    end
  elseif atGoal then
    local mid = here[1] + 0.5
    if abs(c.x - mid) > 0.3 then side = mid > c.x and 1 or -1 end
  end

  local inLine = target and abs(target.y - c.y) < 0.7
  if inLine and side == 0 then
    local towards = target.x > c.x and 1 or -1
    if (me.orientation == "right") ~= (towards > 0) then side = towards end
  end
  if side < 0 then me.pressLeft() elseif side > 0 then me.pressRight() end
  if jump then me.pressUp() end
  shoot(me, inLine and (me.orientation == "right") == (target.x > c.x))
end

function roundEnd(round, time) end
