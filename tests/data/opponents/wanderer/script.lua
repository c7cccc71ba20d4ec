-- Walks about at random, now and then jumps, and fires at the nearest
-- opponent when he is roughly on its row.
local floor, abs, random = math.floor, math.abs, math.random
local side, untilStep, step, charging

local function wall(level, x, y)
  local b = level.blockAt(x, y)
  return b == nil or b.wall
end

-- Walking on from (x, row) towards side ends in water (or off the level).
local function wetAhead(level, x, row, s)
  local nx = floor(x + s * 0.7)
  for y = row, 0, -1 do
    local b = level.blockAt(nx, y)
    if b == nil then return true end
    if b.water then return true end
    if b.wall then return false end
  end
  return true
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
  local c = round.player.centre
  math.randomseed(floor(c.x * 31 + c.y * 7))
  side, untilStep, step, charging = 1, 0, 0, false
end

function roundUpdate(round, time)
  local me = round.player
  if not me.alive then return end
  step = step + 1
  local c = me.centre
  if step >= untilStep then
    side = random(0, 2) - 1
    untilStep = step + random(45, 180)
  end
  local row = floor(c.y - 0.45)
  local onGround = abs(me.velocity.y) < 0.001
  if side ~= 0 and onGround and wetAhead(round.level, c.x, row, side) then side = -side end
  local target, best = nil, math.huge
  for _, other in ipairs(round.otherPlayers) do
    local o = other.centre
    local d = abs(o.x - c.x) + abs(o.y - c.y)
    if other.alive and d < best then target, best = o, d end
  end
  local inLine = target and abs(target.y - c.y) < 0.7
  local move = side
  if inLine then
    local towards = target.x > c.x and 1 or -1
    if (me.orientation == "right") ~= (towards > 0) then move = towards end
  end
  if move < 0 then me.pressLeft() elseif move > 0 then me.pressRight() end
  if onGround and move ~= 0 and wall(round.level, floor(c.x + move * 0.7), row) then me.pressUp() end
  if onGround and random(1, 200) == 1 then me.pressUp() end
  shoot(me, inLine and (me.orientation == "right") == (target.x > c.x))
end

function roundEnd(round, time) end
