-- Turns towards the nearest opponent and fires when he is on the same row;
-- otherwise walks at him, jumping over gaps and onto steps on the way.
local floor, abs = math.floor, math.abs
local charging

local function solid(level, x, y)
  local b = level.blockAt(x, y)
  return b == nil or b.wall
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

function roundStart(round) charging = false end

function roundUpdate(round, time)
  local me = round.player
  if not me.alive then return end
  local c, target, best = me.centre, nil, math.huge
  for _, other in ipairs(round.otherPlayers) do
    local o = other.centre
    local d = abs(o.x - c.x) + abs(o.y - c.y)
    if other.alive and d < best then target, best = o, d end
  end
  if not target then return end
  local right = target.x > c.x
  local side = right and 1 or -1
  local facing = (me.orientation == "right") == right
  local inLine = abs(target.y - c.y) < 0.5
  if not facing or abs(target.x - c.x) > 1.5 or not inLine then
    if right then me.pressRight() else me.pressLeft() end
  end
  shoot(me, facing and inLine)
  -- On the ground, jump at a gap or a step ahead.
  if abs(me.velocity.y) < 0.001 then
    local row = floor(c.y - 0.45)
    local ahead = floor(c.x + side * 0.6)
    local level = round.level
    local gap = not solid(level, ahead, row - 1) and not solid(level, ahead, row)
    local step = solid(level, ahead, row)
    if gap or step or (target.y > c.y + 1 and abs(target.x - c.x) < 3) then me.pressUp() end
  end
end

function roundEnd(round, time) end
