<Project>
  <PropertyGroup Type="Layer" Name="layer" Version="1" />
  <Content><ObjectData Name="Layer" /></Content>
</Project>
